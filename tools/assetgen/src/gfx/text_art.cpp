/*
 * Loads six font faces once through FreeType and turns UTF-8 strings into coverage masks. render
 * decodes the string and loads each glyph, adding kerning, then copies its bitmap into floats
 * while growing a bounding box measured from the starting pen, with y downward and the baseline at
 * 0. A second pass then places every glyph into one grid. glyph re-encodes its single code point
 * and goes through render. One mutex serializes the sizing and rendering calls, because
 * FT_Set_Pixel_Sizes changes state held by the shared face.
 */
#include "gfx/text_art.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {
const char* faceFile(FontFace f) {
  switch (f) {
    case FontFace::Sans: return "DejaVuSans.ttf";
    case FontFace::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFace::Mono: return "DejaVuSansMono.ttf";
    case FontFace::MonoBold: return "DejaVuSansMono-Bold.ttf";
    case FontFace::Serif: return "DejaVuSerif.ttf";
    case FontFace::SerifBold: return "DejaVuSerif-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}
}  // namespace

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Classifies the lead byte by its high bits: 0xxxxxxx takes no continuation bytes, 110xxxxx
    // takes one, 1110xxxx two, 11110xxx three; stray continuation bytes and anything higher give
    // -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // True when the last continuation byte would fall past the end, e.g. a lone "\xC3" at the end:
    // i = 0, extra = 1, 1 >= 1.
    bool truncated = extra > 0 && i + extra >= text.size();
    if (extra < 0 || truncated) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps only the payload bits of the lead byte. For "é" (C3 A9): cp = 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad continuation byte only the lead byte is consumed, so the following byte is
    // examined again as a possible lead.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

struct TextArt::Impl {
  FT_Library library = nullptr;
  FT_Face faces[6] = {};
  std::mutex mutex;  // FreeType faces are not shared between threads

  Impl() {
    if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType: cannot start");
    for (int i = 0; i < 6; ++i) {
      // Face slots follow the FontFace enum order, which render and ascender rely on when they
      // index faces by casting the enum.
      std::string path = std::string(ASSETGEN_FONT_DIR) + "/" + faceFile(static_cast<FontFace>(i));
      if (FT_New_Face(library, path.c_str(), 0, &faces[i])) throw std::runtime_error(path + ": cannot load font");
    }
  }
  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    FT_Done_FreeType(library);
  }
};

TextArt::TextArt() : impl_(std::make_unique<Impl>()) {}
TextArt::~TextArt() = default;

int TextArt::ascender(FontFace face, int pixelSize) const {
  std::lock_guard lock(impl_->mutex);
  FT_Face f = impl_->faces[static_cast<int>(face)];
  FT_Set_Pixel_Sizes(f, 0, pixelSize);
  // FreeType metrics are 26.6 fixed point; shifting by 6 keeps whole pixels.
  return static_cast<int>(f->size->metrics.ascender >> 6);
}

TextMask TextArt::glyph(FontFace face, int pixelSize, char32_t cp, bool mono) const {
  std::u32string one(1, cp);
  std::string utf8;
  // Re-encode the single code point so render() has one entry point.
  if (cp < 0x80) utf8 = std::string(1, static_cast<char>(cp));
  else if (cp < 0x800) utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
  else utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))};
  // The mask therefore has the code point's own bounds and advance, exactly as for a one-character
  // string.
  return render(face, pixelSize, utf8, mono);
}

TextMask TextArt::render(FontFace face, int pixelSize, const std::string& utf8, bool mono) const {
  std::lock_guard lock(impl_->mutex);
  FT_Face f = impl_->faces[static_cast<int>(face)];
  FT_Set_Pixel_Sizes(f, 0, pixelSize);
  int ascent = static_cast<int>(f->size->metrics.ascender >> 6);
  int descent = static_cast<int>(-(f->size->metrics.descender >> 6));
  std::u32string text = decodeUtf8(utf8);
  struct Placed {
    std::vector<float> cov;
    int w, h, left, top, pen;
  };
  std::vector<Placed> placed;
  // The box starts as the full line height and one column wide, so an empty or blank string still
  // yields a mask of at least one pixel by ascent plus descent.
  int pen = 0, minX = 0, maxX = 1, minY = -ascent, maxY = descent;
  FT_UInt previous = 0;
  for (char32_t cp : text) {
    FT_UInt index = FT_Get_Char_Index(f, cp);
    if (previous && index && FT_HAS_KERNING(f)) {
      FT_Vector k;
      FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &k);
      pen += static_cast<int>(k.x >> 6);
    }
    previous = index;
    FT_Int32 flags = mono ? (FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) : (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    // A glyph that fails to load is skipped without moving the pen.
    if (FT_Load_Glyph(f, index, flags)) continue;
    FT_Bitmap& bm = f->glyph->bitmap;
    Placed p{{}, static_cast<int>(bm.width), static_cast<int>(bm.rows), f->glyph->bitmap_left, f->glyph->bitmap_top, pen};
    p.cov.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        // Mono bitmaps pack eight pixels per byte, most significant bit first; grey bitmaps hold
        // one byte per pixel.
        float v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) : row[x] / 255.0f;
        p.cov[static_cast<size_t>(y) * p.w + x] = v;
      }
    minX = std::min(minX, pen + p.left);
    maxX = std::max(maxX, pen + p.left + p.w);
    // bitmap_top is the height above the baseline, so its negation is the glyph's top row in
    // baseline-relative coordinates.
    minY = std::min(minY, -p.top);
    maxY = std::max(maxY, -p.top + p.h);
    pen += static_cast<int>(f->glyph->advance.x >> 6);
    placed.push_back(std::move(p));
  }
  // Trailing spaces move the pen without adding ink, so the width also reaches the final pen
  // position.
  maxX = std::max(maxX, pen);
  TextMask out;
  out.coverage = FloatGrid(maxX - minX, maxY - minY);
  // With ascent 12 and no taller glyph, minY is -12 and the baseline is row 12.
  out.baseline = -minY;
  out.penX = -minX;
  out.advance = pen;
  for (const auto& p : placed)
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        // Overlapping glyphs combine by the larger coverage, not by a sum.
        int ox = p.pen + p.left + x - minX, oy = out.baseline - p.top + y;
        if (out.coverage.inside(ox, oy))
          out.coverage.at(ox, oy) = std::max(out.coverage.at(ox, oy), p.cov[static_cast<size_t>(y) * p.w + x]);
      }
  return out;
}

}  // namespace assetgen

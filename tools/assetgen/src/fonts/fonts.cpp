// The four fonts: a glyph sprite (frame k = glyph k, width = pen advance, hot-spot on the pen's
// left edge) and a font file listing each glyph's character in code page 1250. The hot-spot's
// height is where the game's layout puts a line of that font: the typed texts stand on their
// line (the bottom row), the menu texts hang 7 rows below theirs so that they sit in the middle
// of the 28-row highlight bar, and the status panel's digits hang from the top.
#include <sstream>

#include "core/jobs.h"
#include "fonts/charset.h"
#include "fonts/pixel_font.h"
#include "gfx/draw2d.h"
#include "gfx/text_art.h"
#include "sprites/common.h"

namespace assetgen {
namespace {

struct Glyph {
  FontChar ch;
  Image image;  // full cell height, width = advance
};

struct FontSpec {
  std::string file;    // font file name, e.g. "fontsHistory"
  std::string sprite;  // sprite name, e.g. "SprFontsHistory"
  std::string purpose;
  int originY = 0;  // the hot-spot's row in the glyph cell (negative: above the cell)
};

// The pen line of the menu texts lies this far above the glyph cell.
constexpr int kMenuTextDrop = 7;

// Colours a mask into a cell: top and bottom ramp levels, optional shadow down-right.
Image paintGlyph(const Mask& ink, int cellW, int cellH, int dx, int dy, Ramp ramp, int top, int bottom, bool shadow) {
  Image img(cellW, cellH);
  if (shadow)
    for (int y = 0; y < ink.height(); ++y)
      for (int x = 0; x < ink.width(); ++x)
        if (ink.at(x, y)) img.set(dx + x + 1, dy + y + 1, kBlack);
  for (int y = 0; y < ink.height(); ++y) {
    int row = dy + y;
    int level = top + (bottom - top) * row / std::max(1, cellH - 1);
    for (int x = 0; x < ink.width(); ++x)
      if (ink.at(x, y)) img.set(dx + x, row, shade(ramp, level));
  }
  return img;
}

std::string fontFile(const FontSpec& font, const std::vector<Glyph>& glyphs) {
  std::ostringstream s;
  s << "# " << font.file << ": " << font.purpose << "\n";
  s << "# Glyph k is frame k of the sprite " << font.sprite << "; only the first byte of each entry counts.\n";
  int space = 0;
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (glyphs[i].ch.codepoint == U' ') space = static_cast<int>(i);
  s << "which_space:\n" << space << "\nCHARS:\n";
  for (const auto& g : glyphs) {
    if (g.ch.codepoint == U' ') s << "space";
    else if (g.ch.codepoint == U':') s << ":colon";
    else s << static_cast<char>(g.ch.cp1250);
    s << "\n";
  }
  return s.str();
}

void writeFont(Output& out, const FontSpec& font, const std::vector<Glyph>& glyphs) {
  SpriteDef s(font.sprite, "fonts");
  s.note(font.purpose + "; frame k is the glyph of CHARS entry k in " + font.file);
  for (const auto& g : glyphs) s.add(g.image, 0, font.originY);
  out.writeSprite(s);
  out.writeText("fonts/" + font.file, fontFile(font, glyphs));
  out.recordFile("fonts/" + font.file);
}

// Typewriter font: the pixel font in terminal green; "!" is the cursor block, "*" the timer's colon.
void makeHistory(Output& out) {
  std::vector<Glyph> glyphs;
  for (const FontChar& c : textFontChars()) {
    Mask ink = c.codepoint == U'!' ? Mask(3, 6, 1) : pixelGlyph(c.codepoint);
    int dy = c.codepoint == U'!' ? 1 : 0;
    int advance = c.codepoint == U' ' ? 3 : ink.width() + 1;
    glyphs.push_back({c, paintGlyph(ink, advance, kPixelFontRows, 0, dy, Ramp::Toxic, 14, 10, false)});
  }
  writeFont(out, {"fontsHistory", "SprFontsHistory", "typed texts, 8 rows, 7-pixel lines; '!' is the cursor, '*' the timer separator",
                   kPixelFontRows - 1}, glyphs);
}

// Menu font: DejaVu Sans Bold, hinted to whole pixels, gold with a shadow.
void makeMenu(Output& out) {
  static const TextArt art;
  constexpr int size = 9;
  std::vector<FontChar> chars = textFontChars();
  std::vector<TextMask> masks;
  int above = 0, below = 0;
  for (const FontChar& c : chars) {
    masks.push_back(art.glyph(FontFace::SansBold, size, c.codepoint, true));
    const TextMask& m = masks.back();
    for (int y = 0; y < m.coverage.height(); ++y)
      for (int x = 0; x < m.coverage.width(); ++x)
        if (m.coverage.at(x, y) > 0.5f) {
          above = std::max(above, m.baseline - y);
          below = std::max(below, y - m.baseline);
        }
  }
  int cellH = above + below + 2;  // one row for the shadow
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < chars.size(); ++i) {
    const TextMask& m = masks[i];
    Mask ink(m.coverage.width(), m.coverage.height());
    int right = 0;
    for (int y = 0; y < ink.height(); ++y)
      for (int x = 0; x < ink.width(); ++x)
        if (m.coverage.at(x, y) > 0.5f) {
          ink.at(x, y) = 1;
          right = std::max(right, x - m.penX + 1);
        }
    int advance = chars[i].codepoint == U' ' ? 4 : std::max(m.advance, right) + 1;
    int dx = -m.penX, dy = (above - 1) - m.baseline + 1;
    glyphs.push_back({chars[i], paintGlyph(ink, advance, cellH, dx, dy, Ramp::Gold, 15, 8, true)});
  }
  writeFont(out, {"fontsMenu", "SprFontsMenu", "menu captions and briefings, " + std::to_string(cellH) + " rows",
                   -kMenuTextDrop}, glyphs);
}

void makeNumbers(Output& out) {
  std::vector<Glyph> glyphs;
  for (char c = '0'; c <= '9'; ++c) {
    Mask ink = largeDigit(static_cast<char32_t>(c));
    glyphs.push_back({{static_cast<char32_t>(c), static_cast<unsigned char>(c)}, paintGlyph(ink, 6, 7, 0, 0, Ramp::Gold, 15, 10, true)});
  }
  glyphs.push_back({{U' ', ' '}, Image(4, 7)});
  writeFont(out, {"fontsNum", "SprFontsNUM", "status panel counts, 7 rows"}, glyphs);
}

void makeSmallNumbers(Output& out) {
  std::vector<Glyph> glyphs;
  for (char c : std::string("0123456789:/")) {
    Mask ink = smallDigit(static_cast<char32_t>(c));
    glyphs.push_back({{static_cast<char32_t>(c), static_cast<unsigned char>(c)},
                      paintGlyph(ink, ink.width() + 1, 6, 0, 0, Ramp::Metal, 15, 11, false)});
  }
  glyphs.push_back({{U' ', ' '}, Image(2, 6)});
  writeFont(out, {"fontsMNum", "SprFontsMNUM", "save-slot times and dates, 6 rows", -kMenuTextDrop}, glyphs);
}

}  // namespace

void addFontJobs(JobList& jobs) {
  jobs.push_back({"fonts", "fontsHistory", makeHistory});
  jobs.push_back({"fonts", "fontsMenu", makeMenu});
  jobs.push_back({"fonts", "fontsNum", makeNumbers});
  jobs.push_back({"fonts", "fontsMNum", makeSmallNumbers});
}

}  // namespace assetgen

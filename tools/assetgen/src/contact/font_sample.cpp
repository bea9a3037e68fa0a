/*
 * Draws sample text with each font's glyph sprites onto one canvas and saves it as
 * fonts-sample.png. loadFont pairs a font's character list with its sprite, so the k-th listed
 * character is drawn with frame k. drawText walks a string byte by byte through that pairing and
 * scales each glyph pixel by kZoom. writeFontSamples stacks three sentences per text font, then
 * one line per number font, moving down by each font's frame-0 height.
 */
#include "contact/font_sample.h"

#include <cstdio>
#include <tuple>

#include "contact/canvas.h"
#include "contact/sprite_file.h"
#include "contact/text_keys.h"

namespace assetgen {
namespace {

constexpr int kZoom = 3;

struct LoadedFont {
  std::vector<unsigned char> chars;
  LoadedSprite sprite;
};

// Character k of the CHARS list names frame k, and an empty entry becomes 0. which_space must hold
// an integer (at(0) throws std::out_of_range when the key has no entry); an index in range turns
// that slot into a space.
LoadedFont loadFont(const std::filesystem::path& assets, const char* file, const char* sprite) {
  TextKeys keys = readTextKeys(assets / "fonts" / file);
  LoadedFont f;
  for (const auto& e : keys["CHARS"]) f.chars.push_back(e.empty() ? 0 : static_cast<unsigned char>(e[0]));
  int space = std::stoi(keys["which_space"].at(0));
  if (space >= 0 && space < static_cast<int>(f.chars.size())) f.chars[space] = ' ';
  f.sprite = loadSprite(assets / "sprites", sprite);
  return f;
}

// Draws CP1250 text; returns the pen's end.
int drawText(Canvas& c, const LoadedFont& f, int x, int y, const std::string& text) {
  for (unsigned char ch : text) {
    size_t k = 0;
    while (k < f.chars.size() && f.chars[k] != ch) ++k;
    // A byte missing from the table is dropped and the pen does not move.
    if (k == f.chars.size()) continue;
    const LoadedFrame& g = f.sprite.frames[k];
    if (ch != ' ')
      for (int r = 0; r < g.image.height(); ++r)
        for (int col = 0; col < g.image.width(); ++col)
          if (uint8_t i = g.image.at(col, r)) c.fillRect(x + col * kZoom, y + r * kZoom, kZoom, kZoom, f.sprite.palette[i]);
    // The pen advances by the frame width times kZoom, so a 6-pixel glyph moves x by 18.
    x += g.image.width() * kZoom;
  }
  return x;
}

}  // namespace

void writeFontSamples(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
  // CP1250: "Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ" and a notice as the game would type it.
  const std::vector<std::string> sentences = {
      "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1. ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1!",
      "Punkt kontrolny osi\xB9gni\xEAty. Znajd\x9F 3 klucze (1/3)?",
      "Pi\xEA\xE6 minut do wybuchu: 4*59 - 0123456789 + = % < > & ' \x84" "cytat\x94"};
  Canvas c(1400, 520, {10, 14, 30});
  struct Item {
    const char* file;
    const char* sprite;
  };
  const Item fonts[] = {{"fontsHistory", "SprFontsHistory"}, {"fontsMenu", "SprFontsMenu"}};
  int y = 10;
  for (const auto& item : fonts) {
    LoadedFont f = loadFont(assetsDir, item.file, item.sprite);
    for (const auto& s : sentences) {
      drawText(c, f, 10, y, s);
      y += (f.sprite.frames[0].image.height() + 2) * kZoom;
    }
    y += 10;
  }
  for (const auto& [file, sprite, text] : {std::tuple{"fontsNum", "SprFontsNUM", "199 40 20 3"}, {"fontsMNum", "SprFontsMNUM", "12:05:33 24/12/1997"}}) {
    LoadedFont f = loadFont(assetsDir, file, sprite);
    drawText(c, f, 10, y, text);
    y += (f.sprite.frames[0].image.height() + 4) * kZoom;
  }
  c.save(outDir / "fonts-sample.png");
  std::printf("contact: fonts-sample.png\n");
}

}  // namespace assetgen

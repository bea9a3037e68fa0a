// The four fonts: their files list one character per glyph in code page 1250, the sprites have a
// frame per glyph, and the text fonts carry every character the game's texts can use.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "asset_files.h"

namespace {

// One font as the tests see it: chars holds one byte per glyph in file order, so a byte's position
// is also its frame index in sprite, and space is the index of the blank glyph, -1 until loaded.
struct Font {
  std::vector<unsigned char> chars;
  int space = -1;
  assets::Sprite sprite;
};

// Reads the font's key file and its sprite. which_space must hold exactly one entry or this
// throws. Each CHARS entry adds its first byte, or 0 when the entry is empty. The space slot is
// then overwritten with ' ' whatever the file lists there, but only when the index lies inside the
// list.
Font loadFont(const std::string& file, const std::string& sprite) {
  auto keys = assets::readKeys(assets::root() / "fonts" / file);
  Font f;
  if (keys["which_space"].size() != 1) throw std::runtime_error(file + ": which_space needs one entry");
  f.space = std::stoi(keys["which_space"][0]);
  for (const auto& e : keys["CHARS"]) f.chars.push_back(e.empty() ? 0 : static_cast<unsigned char>(e[0]));
  if (f.space >= 0 && f.space < static_cast<int>(f.chars.size())) f.chars[f.space] = ' ';
  f.sprite = assets::loadSprite(sprite);
  return f;
}

// Linear scan that is true when any glyph slot holds byte c; a 0 left by an empty CHARS entry
// matches only c == 0.
bool covers(const Font& f, unsigned char c) {
  for (unsigned char g : f.chars)
    if (g == c) return true;
  return false;
}

// The eighteen extra bytes each text font must list, checked only where FontCase::polish is set.
const unsigned char kPolish[] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                                 0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};
// Printable ASCII a game text can hold: the message syntax takes , ; # and the quote " and the line
// break $ away, and the 99-glyph limit leaves out the rarely used @ [ \ ] ^ _ ` { | } ~.
const std::string kLeftOut = ",;#\"$@[\\]^_`{|}~";

// One row of the parameter table: the font key file, its sprite, the height every frame must have,
// and the characters the font must list.
struct FontCase {
  const char* file;
  const char* sprite;
  int cellHeight;
  std::string required;
  bool polish;
  int originY;  // the pen line: 0 the top row, 7 the typed texts' bottom row, -7 above the menu texts
};

// Printable ASCII 32..126 minus kLeftOut: 95 codes less the 16 left out gives 79 characters, space
// included. With the 18 bytes of kPolish, a text font needs at least 97 glyphs, inside the 99
// limit checked below.
std::string textCharacters() {
  std::string s;
  for (int c = 32; c < 127; ++c)
    if (kLeftOut.find(static_cast<char>(c)) == std::string::npos) s += static_cast<char>(c);
  return s;
}

// The required strings of the number fonts have 11 and 13 characters, matching the frame minimums
// the inventory gives SprFontsNUM and SprFontsMNUM.
const FontCase kFonts[] = {
    {"fontsNum", "SprFontsNUM", 7, "0123456789 ", false, 0},
    {"fontsMNum", "SprFontsMNUM", 6, "0123456789:/ ", false, -7},
    {"fontsMenu", "SprFontsMenu", 13, textCharacters(), true, -7},
    {"fontsHistory", "SprFontsHistory", 8, textCharacters(), true, 7},
};

class FontFile : public testing::TestWithParam<FontCase> {};

TEST_P(FontFile, HasAFramePerGlyphOfOneHeightAndDrawsFromThePen) {
  const FontCase& c = GetParam();
  Font f = loadFont(c.file, c.sprite);
  EXPECT_LE(f.chars.size(), 99u);
  EXPECT_GE(f.sprite.frames.size(), f.chars.size());
  for (const auto& fr : f.sprite.frames) {
    EXPECT_EQ(fr.h, c.cellHeight) << c.file;
    EXPECT_EQ(fr.originX, 0);
    EXPECT_EQ(fr.originY, c.originY) << c.file;
  }
  // Guards the frame lookup below against a which_space of -1 or any other negative.
  ASSERT_GE(f.space, 0);
  for (int r = 0; r < f.sprite.frames[f.space].h; ++r)
    for (int x = 0; x < f.sprite.frames[f.space].w; ++x) EXPECT_EQ(f.sprite.pixel(f.space, x, r), 0) << "space is drawn";
}

TEST_P(FontFile, CoversItsCharacters) {
  const FontCase& c = GetParam();
  Font f = loadFont(c.file, c.sprite);
  for (char ch : c.required) EXPECT_TRUE(covers(f, static_cast<unsigned char>(ch))) << c.file << " lacks '" << ch << "'";
  if (c.polish) {
    for (unsigned char ch : kPolish) EXPECT_TRUE(covers(f, ch)) << c.file << " lacks byte 0x" << std::hex << int(ch);
  }
  // A second listing of any byte fails here, including a ' ' written elsewhere besides the
  // which_space slot.
  std::set<unsigned char> seen;
  for (unsigned char ch : f.chars) EXPECT_TRUE(seen.insert(ch).second) << c.file << " lists '" << ch << "' twice";
}

INSTANTIATE_TEST_SUITE_P(Assets, FontFile, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.file); });

// Finds the slots of '!' and '*', the later slot winning if a byte is listed twice. It counts
// non-zero pixels over the 8 rows of the history cell: the '!' glyph needs at least 12 and the '*'
// glyph at most 4.
TEST(HistoryFont, CursorIsASolidBlockAndSeparatorIsSmall) {
  Font f = loadFont("fontsHistory", "SprFontsHistory");
  int cursor = -1, star = -1;
  for (size_t i = 0; i < f.chars.size(); ++i) {
    if (f.chars[i] == '!') cursor = static_cast<int>(i);
    if (f.chars[i] == '*') star = static_cast<int>(i);
  }
  ASSERT_GE(cursor, 0);
  ASSERT_GE(star, 0);
  int cursorInk = 0, starInk = 0;
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < f.sprite.frames[cursor].w; ++x) cursorInk += f.sprite.pixel(cursor, x, r) != 0;
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < f.sprite.frames[star].w; ++x) starInk += f.sprite.pixel(star, x, r) != 0;
  EXPECT_GE(cursorInk, 12);
  EXPECT_LE(starInk, 4);
}

// When the game's texts exist, every character they use must be in both text fonts.
TEST(TextFonts, CoverEveryCharacterOfTheGamesTexts) {
  std::filesystem::path data = std::filesystem::path(TALVEK_SOURCE_DIR) / "data";
  std::vector<std::filesystem::path> files;
  for (const char* name : {"messages", "levels"})
    if (std::filesystem::exists(data / name)) files.push_back(data / name);
  // Skips rather than fails when neither data file exists, so the fixed character sets above are
  // the only check until the texts are written.
  if (files.empty()) GTEST_SKIP() << "no message file yet; the fixed character sets are checked above";
  Font menu = loadFont("fontsMenu", "SprFontsMenu"), history = loadFont("fontsHistory", "SprFontsHistory");
  for (const auto& file : files) {
    auto keys = assets::readKeys(file);
    for (const auto& [key, entries] : keys)
      for (const auto& entry : entries) {
        // Only the part after the last comma is text: for an entry 3,HELLO that is HELLO, and an
        // entry with no comma is checked whole.
        std::string text = entry.substr(entry.rfind(',') == std::string::npos ? 0 : entry.rfind(',') + 1);
        for (unsigned char ch : text) {
          // '$' and any byte below 32, tab included, need no glyph; every other byte must be in
          // both the menu and the history font.
          if (ch == '$' || ch == '\t' || ch < 32) continue;
          EXPECT_TRUE(covers(menu, ch) && covers(history, ch)) << file << ": byte 0x" << std::hex << int(ch) << " in " << key;
        }
      }
  }
}

}  // namespace

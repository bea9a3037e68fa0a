/*
 * Tests loading sprites from .spr tables. A table names a PNG sheet in the sprites folder and
 * lists frames as x, y, width, height and three origin values; loading cuts each rectangle out of
 * the indexed sheet. A bad table must fail with an error naming the cause and leave the sprite
 * with no frames. A round-trip test covers the indexed PNG encoder and decoder the sheets rely on.
 */
#include "pendra/sprite_file.h"

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "pendra/palette.h"
#include "pendra/png_image.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "test_files.h"

namespace {

// A 4x2 sheet with two 2x2 frames: frame 0 "12/3.", frame 1 ".4/55".
void WriteSheet(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  pendra::IndexedImage sheet;
  sheet.width = 4;
  sheet.height = 2;
  sheet.pixels = {1, 2, 0, 4, 3, 0, 5, 5};
  for (int i = 0; i < 256; ++i) sheet.palette[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(255 - i), 7};
  sheet.paletteSize = 256;
  std::string error;
  ASSERT_TRUE(pendra::WriteIndexedPng(path, sheet, true, error)) << error;
}

class SpriteFiles : public testing::Test {
 protected:
  void SetUp() override {
    WriteSheet("DataS/sprites/sprtest.png");
    contracts::SetDataFolder("DataS");
  }
  void TearDown() override { contracts::SetDataFolder(""); }
};

TEST_F(SpriteFiles, NameMapsToALowerCaseTableInTheSpritesFolder) {
  // The name is lower-cased with characters such as @ kept, then placed under sprites/ with .spr
  // added.
  EXPECT_EQ(pendra::SpriteTableName("SPRDZIALKOTANK@"), "sprites/sprdzialkotank@.spr");
  EXPECT_EQ(pendra::SpriteTableName("sprObject"), "sprites/sprobject.spr");
}

TEST_F(SpriteFiles, LoadsFramesWithTheirOrigins) {
  // CRLF line ends and # comments are accepted; as frame 1's asserts show, each frame line is x,
  // y, width, height, originX, originY, originY2.
  WriteTestFile("DataS/sprites/sprtest.spr",
                "# test sprite\r\nsheet:\r\nsprtest.png\r\nframes:\r\n2\r\nframe:\r\n"
                "0,0,2,2,1,1,0\r\n# second\r\n2,0,2,2,-3,40,-7\r\n");
  Sprite sprite;
  ASSERT_TRUE(sprite.load("SPRTEST"));
  ASSERT_EQ(sprite.frame_count(), 2);
  EXPECT_EQ(sprite.frame(1)->originX, -3);
  EXPECT_EQ(sprite.frame(1)->originY, 40);
  EXPECT_EQ(sprite.frame(1)->originY2, -7);
  EXPECT_EQ(sprite.name(), "SPRTEST");
  uint8_t bytes[4] = {};
  Screen screen;
  screen.init(bytes, 2, 2, 2, 0);
  // Frame 0 has its origin at (1, 1), so drawing at (1, 1) puts its top-left at (0, 0) and the 2x2
  // screen receives the frame's 1, 2, 3, 0.
  screen.draw(1, 1, &sprite, 0, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{1, 2, 3, 0}));
}

// One malformed table: a test name, the table text, and a substring the error must contain.
struct BadTable {
  const char* name;
  const char* table;
  const char* problem;
};

class BrokenSpriteFiles : public SpriteFiles, public testing::WithParamInterface<BadTable> {};

TEST_P(BrokenSpriteFiles, FailWithTheFileAndTheProblemAndDrawNothing) {
  WriteTestFile("DataS/sprites/sprbad.spr", GetParam().table);
  Sprite sprite;
  std::string error;
  // LoadSpriteFile exposes the error text; Sprite::load must fail the same way and leave zero
  // frames.
  EXPECT_FALSE(pendra::LoadSpriteFile("sprBad", sprite, error));
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
  EXPECT_FALSE(sprite.load("sprBad"));
  EXPECT_EQ(sprite.frame_count(), 0);
}

// too_few_frames declares 3 frames but lists one; outside_sheet asks for x 3 with width 2 on a
// 4-wide sheet; not_a_png points the sheet at the table file itself.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSpriteFiles,
    testing::Values(
        BadTable{"no_sheet_key", "frames:\n1\nframe:\n0,0,1,1,0,0,0\n", "no \"sheet\""},
        BadTable{"missing_sheet", "sheet:\nnone.png\nframes:\n1\nframe:\n0,0,1,1,0,0,0\n", "none.png"},
        BadTable{"too_few_frames", "sheet:\nsprtest.png\nframes:\n3\nframe:\n0,0,1,1,0,0,0\n", "says 3"},
        BadTable{"outside_sheet", "sheet:\nsprtest.png\nframes:\n1\nframe:\n3,0,2,2,0,0,0\n", "outside the sheet"},
        // A corner near the largest number overflowed the bounds check (UBSan, sprite fuzz target).
        BadTable{"corner_at_int_max", "sheet:\nsprtest.png\nframes:\n1\nframe:\n2147483647,2147483647,2,2,0,0,0\n",
                 "outside the sheet"},
        BadTable{"not_numbers", "sheet:\nsprtest.png\nframes:\n1\nframe:\n0,0,a,2,0,0,0\n", "frame 0"},
        BadTable{"empty_rectangle", "sheet:\nsprtest.png\nframes:\n1\nframe:\n0,0,0,2,0,0,0\n", "at least 1"},
        BadTable{"not_a_png", "sheet:\nsprbad.spr\nframes:\n1\nframe:\n0,0,1,1,0,0,0\n", "not a PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFiles, MissingTableNamesTheFile) {
  Sprite sprite;
  std::string error;
  // The missing table is reported by its lower-cased path, not by the name it was asked for.
  EXPECT_FALSE(pendra::LoadSpriteFile("sprNothing", sprite, error));
  EXPECT_NE(error.find("sprites/sprnothing.spr"), std::string::npos) << error;
}

TEST(PngImage, RoundTripKeepsIndicesAndPalette) {
  pendra::IndexedImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0, 1, 255, 128, 7, 9};
  image.palette[255] = {1, 2, 3};
  image.paletteSize = 256;
  std::string error;
  // Index 255 carries a colour and the pixels span 0 to 255, so the full 256-entry palette and
  // every index value must survive.
  ASSERT_TRUE(pendra::WriteIndexedPng("round.png", image, false, error)) << error;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(contracts::ReadDataFile("round.png", bytes, error));
  pendra::IndexedImage back;
  ASSERT_TRUE(pendra::DecodeIndexedPng(bytes, "round.png", back, error)) << error;
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.palette[255], (pendra::Rgb{1, 2, 3}));
  // Half the bytes make a truncated PNG; the error must carry the label passed to the decoder.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(pendra::DecodeIndexedPng(bytes, "cut.png", back, error));
  EXPECT_NE(error.find("cut.png"), std::string::npos);
}

}  // namespace

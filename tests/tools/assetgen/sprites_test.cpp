// Every sprite the game names exists, has at least its frames, and is a valid sheet in the game
// palette with index 0 transparent.
#include <gtest/gtest.h>

#include "asset_files.h"
#include "inventory.h"

namespace {

class InventorySprite : public testing::TestWithParam<inventory::SpriteNeed> {};

// Origins must fit a signed 16-bit value, −32768 to 32767.
TEST_P(InventorySprite, IsPresentWithItsFramesAndHotSpots) {
  const auto& need = GetParam();
  assets::Sprite s = assets::loadSprite(need.name);
  EXPECT_GE(static_cast<int>(s.frames.size()), need.minFrames) << need.name;
  for (const auto& f : s.frames) {
    for (int v : {f.originX, f.originY, f.originY2}) {
      EXPECT_GE(v, -32768) << need.name;
      EXPECT_LE(v, 32767) << need.name;
    }
  }
}

// game.pal holds 256 RGB triples, 768 bytes, and each sheet's palette must match it byte for byte.
// A single alpha entry of 0 makes index 0 transparent, while every higher index lies past the
// alpha table and stays opaque.
TEST_P(InventorySprite, SheetUsesTheGamePaletteWithIndexZeroTransparent) {
  const auto& need = GetParam();
  assets::Sprite s = assets::loadSprite(need.name);
  auto game = assets::readBytes(assets::root() / "palette" / "game.pal");
  ASSERT_EQ(game.size(), 768u);
  EXPECT_EQ(s.sheet.paletteSize, 256) << need.name;
  EXPECT_TRUE(std::equal(game.begin(), game.end(), s.sheet.palette.begin())) << need.name;
  ASSERT_EQ(s.sheet.alpha.size(), 1u) << need.name << ": only index 0 may be transparent";
  EXPECT_EQ(s.sheet.alpha[0], 0) << need.name;
}

INSTANTIATE_TEST_SUITE_P(Assets, InventorySprite, testing::ValuesIn(inventory::sprites()),
                         [](const testing::TestParamInfo<inventory::SpriteNeed>& info) {
                           // Test names allow only letters, digits and underscores, so
                           // sprPociskPlujka@ becomes sprPociskPlujka_.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The black index must differ from the transparent index 0, and its three palette bytes must sum
// to 0.
TEST(Palette, DescribesTransparentAndBlackIndices) {
  auto keys = assets::readKeys(assets::root() / "palette" / "palette.txt");
  ASSERT_EQ(keys["transparent"].size(), 1u);
  ASSERT_EQ(keys["black"].size(), 1u);
  EXPECT_EQ(keys["transparent"][0], "0");
  int black = std::stoi(keys["black"][0]);
  auto pal = assets::readBytes(assets::root() / "palette" / "game.pal");
  EXPECT_NE(black, 0);
  EXPECT_EQ(pal[black * 3] + pal[black * 3 + 1] + pal[black * 3 + 2], 0);
  EXPECT_EQ(keys["ramps"].size(), 16u);
}

// Counts the lower-cased first field of each manifest sprite line, so an inventory sprite listed
// twice or not at all gives a count other than 1.
TEST(Manifest, ListsEveryInventorySpriteOnce) {
  auto keys = assets::readKeys(assets::root() / "manifest.txt");
  std::map<std::string, int> seen;
  for (const auto& e : keys["sprites"]) ++seen[assets::lowerCase(assets::split(e, ',')[0])];
  for (const auto& need : inventory::sprites()) EXPECT_EQ(seen[assets::lowerCase(need.name)], 1) << need.name;
}

}  // namespace

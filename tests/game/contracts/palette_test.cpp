/*
 * Exercises the shared Palette. The tests load the 768-byte game palette and palette.txt from the
 * data folder, check the nearest-colour lookup, and check how shade levels blend a sprite pixel
 * into the background through BlendStepOf.
 */
#include "pendra/palette.h"

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "test_files.h"

namespace {

// A grey ramp: index i is (i, i, i), so blends are easy to predict.
void UseGreyRamp() {
  pendra::PaletteColors colors{};
  for (int i = 0; i < 256; ++i) colors[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(i), uint8_t(i)};
  pendra::Palette::Get().Set(colors, 256, 1);
}

TEST(Palette, ReadsTheGamePaletteAndItsClearingIndex) {
  std::string pal(768, '\0');
  // Only the red byte of each triple is set, so index 200 reads back as (200, 0, 0); the 5-byte
  // file written below is rejected.
  for (int i = 0; i < 256; ++i) pal[static_cast<size_t>(3 * i)] = static_cast<char>(i);
  WriteTestFile("DataP/palette/game.pal", pal);
  WriteTestFile("DataP/palette/palette.txt", "transparent:\n0\nblack:\n1\n");
  contracts::SetDataFolder("DataP");
  ASSERT_TRUE(pendra::Palette::Get().LoadFromData());
  EXPECT_EQ(Color::black, 1);
  EXPECT_EQ(pendra::Palette::Get().Colors()[200], (pendra::Rgb{200, 0, 0}));
  WriteTestFile("DataP/palette/game.pal", "short");
  EXPECT_FALSE(pendra::Palette::Get().LoadFromData());
  contracts::SetDataFolder("");
}

TEST(Palette, NearestNeverAnswersTheTransparentIndex) {
  UseGreyRamp();
  // In the grey ramp, index 0 matches black exactly, yet it must not be returned; grey 128 may
  // land up to 8 indices away.
  EXPECT_NE(pendra::Palette::Get().Nearest(0, 0, 0), 0);
  EXPECT_NEAR(pendra::Palette::Get().Nearest(128, 128, 128), 128, 8);
}

TEST(Palette, ShadeLevelsBlendTowardsTheBackground) {
  UseGreyRamp();
  const uint8_t white[] = {240};
  Sprite sprite;
  sprite.add_frame(white, 1, 0, 0, 1, 1, 0, 0, 0);
  int previous = 241;
  for (int level : {0, 64, 128, 192, 250}) {
    uint8_t pixel = 16;
    Screen screen;
    screen.init(&pixel, 1, 1, 1, 0);
    screen.draw(0, 0, &sprite, 0, kDrawShade, level);
    // Blends from the sprite's 240 toward the pixel's 16: at level 0 the step is 0 and the result
    // is 240, while a full kBlendSteps would give 16; the check allows 9 indices either way.
    int expected = 240 - (240 - 16) * pendra::BlendStepOf(level) / pendra::kBlendSteps;
    EXPECT_NEAR(pixel, expected, 9) << "level " << level;
    EXPECT_LT(pixel, previous) << "a higher level shows more of the background";
    previous = pixel;
  }
}

TEST(Palette, BlendStepsCoverTheLevelRange) {
  EXPECT_EQ(pendra::BlendStepOf(0), 0);
  EXPECT_EQ(pendra::BlendStepOf(-5), 0);
  EXPECT_EQ(pendra::BlendStepOf(255), pendra::kBlendSteps);
  EXPECT_EQ(pendra::BlendStepOf(1000), pendra::kBlendSteps);
  EXPECT_GT(pendra::BlendStepOf(5), 0) << "a faint shade is still visible as one";
}

}  // namespace

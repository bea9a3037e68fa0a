/*
 * Screen::draw places a sprite frame so its hot-spot lands on the given point. It skips zero
 * pixels, clips at every edge, and mirroring reflects columns about the hot-spot. Canvas renders
 * the screen as rows joined by '|', so the table of cases reads as pictures. A brute-force test
 * compares every placement against a per-pixel reference, and a Sprite test checks that frames
 * keep their sizes and origins and store rows as spans.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pendra/screen.h"
#include "pendra/sprite.h"

namespace {

// A 3x2 frame with a hole: rows "ab." and ".cd" (letters are palette indices 'a'.., '.' is 0),
// hot-spot at (1, 0).
Sprite MakeSprite() {
  const uint8_t picture[] = {'a', 'b', 0, 0, 'c', 'd'};
  Sprite sprite;
  // The hot-spot is column 1, row 0. The last argument is kept as originY2.
  sprite.add_frame(picture, 3, 0, 0, 3, 2, 1, 0, 77);
  return sprite;
}

struct Canvas {
  static constexpr int kW = 6, kH = 4;
  std::array<uint8_t, kW * kH> bytes;
  Screen screen;
  Canvas() {
    // Cells fill with '.', so any cell left untouched shows as a dot.
    bytes.fill('.');
    screen.init(bytes.data(), kW, kH, kW, 0);
  }
  std::string Rows() const {
    std::string out;
    for (int y = 0; y < kH; ++y) {
      out.append(reinterpret_cast<const char*>(bytes.data()) + y * kW, kW);
      out += '|';
    }
    return out;
  }
};

struct DrawCase {
  const char* name;
  int x, y, flags;
  const char* expected;
};

class DrawPlacement : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawPlacement, PutsTheOpaquePixelsWhereTheHotSpotSays) {
  Sprite sprite = MakeSprite();
  Canvas canvas;
  // In the inside case at (2,1), 'a' in column 0 lands at x=1. Mirrored, it lands at 2+1-0 = 3.
  canvas.screen.draw(GetParam().x, GetParam().y, &sprite, 0, GetParam().flags, 0);
  EXPECT_EQ(canvas.Rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawPlacement,
    testing::Values(
        DrawCase{"inside", 2, 1, 0, "......|.ab...|..cd..|......|"},
        DrawCase{"mirrored_about_the_hot_spot", 2, 1, 1, "......|..ba..|.dc...|......|"},
        DrawCase{"clipped_left", 0, 0, 0, "b.....|cd....|......|......|"},
        DrawCase{"clipped_left_mirrored", 0, 0, 1, "ba....|c.....|......|......|"},
        DrawCase{"clipped_right", 5, 0, 0, "....ab|.....c|......|......|"},
        DrawCase{"clipped_right_mirrored", 5, 2, 1, "......|......|.....b|....dc|"},
        DrawCase{"clipped_top", 2, -1, 0, "..cd..|......|......|......|"},
        DrawCase{"clipped_bottom", 2, 3, 0, "......|......|......|.ab...|"},
        DrawCase{"off_every_edge", -5, -5, 0, "......|......|......|......|"},
        DrawCase{"far_below", 2, 40, 1, "......|......|......|......|"},
        DrawCase{"corner_bottom_right", 6, 2, 1, "......|......|......|.....d|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Draw, OriginShiftsLaterDrawingAndOffsetsPlaceThePicture) {
  Sprite sprite = MakeSprite();
  Canvas canvas;
  canvas.screen.origin(2, 1);
  // origin(2,1) makes a draw at (0,0) match the plain draw at (2,1).
  canvas.screen.draw(0, 0, &sprite, 0, 0, 0);
  EXPECT_EQ(canvas.Rows(), "......|.ab...|..cd..|......|");
}

TEST(Draw, NothingForNullSpriteMissingFrameOrNoSurface) {
  Sprite sprite = MakeSprite();
  Canvas canvas;
  canvas.screen.draw(2, 1, nullptr, 0, 0, 0);
  // Frames 1 and -1 do not exist, so these calls draw nothing.
  canvas.screen.draw(2, 1, &sprite, 1, 0, 0);
  canvas.screen.draw(2, 1, &sprite, -1, 0, 0);
  canvas.screen.format = Screen::kNoSurface;
  canvas.screen.draw(2, 1, &sprite, 0, 0, 0);
  EXPECT_EQ(canvas.Rows(), "......|......|......|......|");
}

TEST(Draw, ShadeLevelZeroIsOpaqueAndFullLevelInvisible) {
  Sprite sprite = MakeSprite();
  Canvas opaque, invisible;
  opaque.screen.draw(2, 1, &sprite, 0, kDrawShade, 0);
  // Shade level 0 draws as if opaque, while level 255 draws nothing, mirrored or not.
  invisible.screen.draw(2, 1, &sprite, 0, kDrawShade | kDrawMirror, 255);
  EXPECT_EQ(opaque.Rows(), "......|.ab...|..cd..|......|");
  EXPECT_EQ(invisible.Rows(), "......|......|......|......|");
}

TEST(Sprite, FramesAreRunLengthCodedAndKeepTheirOrigins) {
  // Two frames from one sheet; the second has two spans in its only row.
  const uint8_t sheet[] = {5, 5, 0, 7, 0, 7,
                           0, 5, 0, 0, 0, 0};
  Sprite sprite;
  sprite.add_frame(sheet, 6, 0, 0, 2, 2, 0, 0, 0);
  // The second frame starts at column 3, whose row 7,0,7 splits into two spans.
  sprite.add_frame(sheet, 6, 3, 0, 3, 1, -4, 300, -2);
  ASSERT_EQ(sprite.frame_count(), 2);
  const SpriteFrame* second = sprite.frame(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 3);
  EXPECT_EQ(second->height, 1);
  EXPECT_EQ(second->originX, -4);
  EXPECT_EQ(second->originY, 300);
  EXPECT_EQ(second->originY2, -2);
  const uint32_t* rows = sprite.row_starts();
  // Consecutive row_starts entries differ by the number of spans in that row.
  EXPECT_EQ(rows[sprite.frame(0)->firstRow + 1] - rows[sprite.frame(0)->firstRow], 1u);
  EXPECT_EQ(rows[second->firstRow + 1] - rows[second->firstRow], 2u) << "two spans in the row";
  EXPECT_EQ(sprite.frame(2), nullptr);
  EXPECT_GT(sprite.data_size(), 5);
}

// Every placement, mirrored or not, matches a pixel-by-pixel reference on a small screen: a
// frame with holes, and one with spans longer than the eight-byte steps of the copy.
struct Picture {
  int width, height;
  std::vector<uint8_t> pixels;
};

Picture Holey() {
  Picture p{5, 4, std::vector<uint8_t>(20)};
  // i*7%5 is zero exactly when i is a multiple of 5, so column 0 of all four rows is transparent.
  for (int i = 0; i < 20; ++i) p.pixels[static_cast<size_t>(i)] = (i * 7 % 5 == 0) ? 0 : static_cast<uint8_t>(10 + i);
  return p;
}

Picture Wide() {
  Picture p{21, 2, std::vector<uint8_t>(42)};
  // Row 0 is one span of 21 pixels. Index 30 is row 1, column 9, which splits that row into spans
  // of 9 and 11.
  for (int i = 0; i < 42; ++i) p.pixels[static_cast<size_t>(i)] = (i == 30) ? 0 : static_cast<uint8_t>(1 + i);
  return p;
}

TEST(Draw, MatchesThePixelRuleEverywhere) {
  constexpr int kSide = 24;
  for (const Picture& picture : {Holey(), Wide()}) {
    Sprite sprite;
    sprite.add_frame(picture.pixels.data(), picture.width, 0, 0, picture.width, picture.height, 2, 1, 0);
    for (int flags : {0, 1})
      for (int y = -5; y < kSide + 3; ++y)
        for (int x = -picture.width - 2; x < kSide + picture.width; ++x) {
          std::array<uint8_t, kSide * kSide> bytes{};
          Screen screen;
          screen.init(bytes.data(), kSide, kSide, kSide, 0);
          screen.draw(x, y, &sprite, 0, flags, 0);
          std::array<uint8_t, kSide * kSide> expected{};
          for (int r = 0; r < picture.height; ++r)
            for (int c = 0; c < picture.width; ++c) {
              uint8_t value = picture.pixels[static_cast<size_t>(r * picture.width + c)];
              // The hot-spot is at (2,1): column c lands at x-2+c, or at x+2-c when mirrored.
              int sx = flags ? x + 2 - c : x - 2 + c;
              int sy = y - 1 + r;
              if (value && sx >= 0 && sx < kSide && sy >= 0 && sy < kSide)
                expected[static_cast<size_t>(sy * kSide + sx)] = value;
            }
          ASSERT_EQ(bytes, expected) << "width " << picture.width << " x " << x << " y " << y << " flags " << flags;
        }
  }
}

}  // namespace

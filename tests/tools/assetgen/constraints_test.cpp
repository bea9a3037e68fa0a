// Sprite details the game's code relies on: muzzle markers put shots outside the guns, probes of
// small enemies see empty space, full-screen pictures sit where the menus draw them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "asset_files.h"

namespace {

// The point a shot starts from, counted from the gun's hot-spot.
struct Muzzle {
  int dx, dy;  // relative to the gun's hot-spot
};

struct MarkerCase {
  const char* gun;
  // Works out the muzzle from the gun frame and its marker frame; angle maps a frame number to a
  // flight direction in degrees.
  std::function<Muzzle(const assets::SpriteFrame& gun, const assets::SpriteFrame& marker)> muzzle;
  std::function<float(int frame)> angle;  // where the shot flies (0 right, 90 up)
};

// The muzzle formulas of the turning guns (facing 0 for the mirrored ones).
const MarkerCase kMarkers[] = {
    {"sprDzialkoTank", [](auto& g, auto& m) { return Muzzle{g.originX - m.originX, -m.originY2}; },
     [](int f) { return f <= 9 ? 180 - 3.5f * f : f <= 28 ? 135 - 5.5f * (f - 10) : f == 29 ? 35.5f : 35 - 3.5f * (f - 30); }},
    {"sprDzialkoA", [](auto& g, auto& m) { return Muzzle{g.originX - m.originX, -m.originY2}; },
     [](int f) { return f <= 9 ? 180 - 4.5f * f : f <= 29 ? 135 - 4.5f * (f - 10) : 45 - 4.5f * (f - 30); }},
    {"sprDzialkoUp", [](auto&, auto& m) { return Muzzle{-m.originX, -m.originY}; }, [](int v) { return 184.4f + 4.4f * v; }},
    {"sprDzialkoLianyUp", [](auto&, auto& m) { return Muzzle{13 - m.originX, -m.originY}; }, [](int v) { return 185.0f + 5 * v; }},
    {"sprDzialkoDown", [](auto&, auto& m) { return Muzzle{-m.originX, -m.originY2}; }, [](int v) { return 180 - 4.4f * v; }},
    {"sprBossDzialko", [](auto& g, auto& m) { return Muzzle{g.originX - m.originX, -m.originY2 - g.originY}; },
     [](int f) { return std::fmod(180.0f + 10 * f, 360.0f); }},
};

// Each kMarkers entry is one instantiation, named after its gun.
class TurretMarker : public testing::TestWithParam<MarkerCase> {};

TEST_P(TurretMarker, ShotsStartJustPastTheBarrelTip) {
  const MarkerCase& c = GetParam();
  assets::Sprite gun = assets::loadSprite(c.gun);
  // The marker sprite is the gun's name with "Origin" added and has one frame per gun frame.
  assets::Sprite marker = assets::loadSprite(std::string(c.gun) + "Origin");
  ASSERT_EQ(marker.frames.size(), gun.frames.size()) << "one marker frame per gun frame";
  for (size_t f = 0; f < gun.frames.size(); ++f) {
    Muzzle m = c.muzzle(gun.frames[f], marker.frames[f]);
    // Degrees to radians for cos and sin.
    float a = c.angle(static_cast<int>(f)) * 3.14159265f / 180;
    // The point and the first steps of the shot along its flight lie outside the gun.
    for (int step = 0; step <= 3; ++step) {
      // Screen y grows downward while 90 degrees means up, so the sine is subtracted: at 90
      // degrees and step 2, x stays m.dx and y becomes m.dy - 2.
      int x = m.dx + static_cast<int>(std::lround(std::cos(a) * step)), y = m.dy - static_cast<int>(std::lround(std::sin(a) * step));
      EXPECT_FALSE(gun.opaqueAt(f, x, y)) << c.gun << " frame " << f << " muzzle (" << m.dx << "," << m.dy << ") step " << step;
    }
    // ...but close to the barrel: some pixel of the gun within 5 px behind it.
    bool nearBarrel = false;
    // Walks 1 to 5 pixels back against the flight; side moves x and y together, testing the
    // diagonal offsets (-1,-1), (0,0) and (1,1) around each point.
    for (int back = 1; back <= 5 && !nearBarrel; ++back)
      for (int side = -1; side <= 1; ++side) {
        int x = m.dx - static_cast<int>(std::lround(std::cos(a) * back)) + side;
        int y = m.dy + static_cast<int>(std::lround(std::sin(a) * back)) + side;
        // Once a gun pixel is found, the outer loop stops after the current back step.
        nearBarrel = nearBarrel || gun.opaqueAt(f, x, y);
      }
    EXPECT_TRUE(nearBarrel) << c.gun << " frame " << f << ": the muzzle is not at the barrel";
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, TurretMarker, testing::ValuesIn(kMarkers),
                         [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.gun); });

// A frame with every pixel at index 0 is never opaque and draws nothing.
TEST(SpriteConstraints, MarkersAreNeverDrawn) {
  for (const char* name : {"sprDzialkoTankOrigin", "sprDzialkoAOrigin", "sprDzialkoUpOrigin", "sprDzialkoLianyUpOrigin",
                           "sprDzialkoDownOrigin", "sprBossDzialkoOrigin", "sprNone"}) {
    assets::Sprite s = assets::loadSprite(name);
    for (size_t f = 0; f < s.frames.size(); ++f)
      for (int r = 0; r < s.frames[f].h; ++r)
        for (int c = 0; c < s.frames[f].w; ++c) EXPECT_EQ(s.pixel(f, c, r), 0) << name;
  }
}

// With frames under 20 pixels tall, the points 10 pixels above and below the hot-spot must stay
// empty.
TEST(SpriteConstraints, AsteroidFragmentsLeaveTheirProbePointsClear) {
  assets::Sprite s = assets::loadSprite("sprAsteroid2");
  for (size_t f = 0; f < s.frames.size(); ++f) {
    EXPECT_LT(s.frames[f].h, 20);
    EXPECT_FALSE(s.opaqueAt(f, 0, -10));
    EXPECT_FALSE(s.opaqueAt(f, 0, 10));
  }
}

// With originY at most 0, any negative dy maps to a row above the frame's first, where pixel
// returns 0.
TEST(SpriteConstraints, MushroomHasNothingAboveItsHotSpot) {
  assets::Sprite s = assets::loadSprite("sprGrzyb");
  for (size_t f = 0; f < s.frames.size(); ++f) {
    EXPECT_LE(s.frames[f].originY, 0) << "frame " << f;
    for (auto [dx, dy] : {std::pair{-2, -7}, {0, -2}, {2, -7}}) EXPECT_FALSE(s.opaqueAt(f, dx, dy));
  }
}

// Only the first 53 frames are checked; the hot-spot or the pixel just above or below it must be
// opaque.
TEST(SpriteConstraints, ShipFramesCoverAllFacings) {
  assets::Sprite ship = assets::loadSprite("sprObject");
  ASSERT_GE(ship.frames.size(), 53u);
  // Every frame shows the ship around its centre (the single scenery-contact point is the hot-spot).
  for (size_t f = 0; f < 53; ++f) EXPECT_TRUE(ship.opaqueAt(f, 0, 0) || ship.opaqueAt(f, 0, 1) || ship.opaqueAt(f, 0, -1)) << f;
}

struct PictureCase {
  const char* name;
  size_t frame;
  int w, h, originX, originY;
};

class FullScreen : public testing::TestWithParam<PictureCase> {};

// The frame must be at least the given size, and its hot-spot must match exactly.
TEST_P(FullScreen, CoversTheScreenFromWhereTheMenusDrawIt) {
  const PictureCase& c = GetParam();
  assets::Sprite s = assets::loadSprite(c.name);
  const auto& f = s.frames.at(c.frame);
  EXPECT_GE(f.w, c.w) << c.name;
  EXPECT_GE(f.h, c.h) << c.name;
  EXPECT_EQ(f.originX, c.originX) << c.name;
  EXPECT_EQ(f.originY, c.originY) << c.name;
}

// sprBlack must be 210 rows tall; frame 5 of sprMenuM has its hot-spot at the screen's middle,
// 160,100.
INSTANTIATE_TEST_SUITE_P(Assets, FullScreen,
                         testing::Values(PictureCase{"sprBlack", 0, 320, 210, 0, 0}, PictureCase{"sprMenuTytul1", 0, 320, 200, 0, 0},
                                         PictureCase{"sprMenuM", 5, 320, 200, 160, 100}, PictureCase{"sprMenuLoad", 0, 320, 200, 0, 0},
                                         PictureCase{"sprMenuHistory", 0, 320, 200, 0, 0}, PictureCase{"sprMenuOpcje", 0, 320, 200, 0, 0},
                                         PictureCase{"sprMenuBriefing", 0, 320, 200, 0, 0}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(SpriteConstraints, BlackScreenIsOpaque) {
  assets::Sprite s = assets::loadSprite("sprBlack");
  // Every seventh pixel in both directions is sampled; the first transparent one stops the test.
  for (int r = 0; r < s.frames[0].h; r += 7)
    for (int c = 0; c < s.frames[0].w; c += 7) ASSERT_NE(s.pixel(0, c, r), 0);
}

TEST(SpriteConstraints, LoadingLabelLiesAboveAndRightOfItsHotSpot) {
  assets::Sprite s = assets::loadSprite("sprLOADING");
  const auto& f = s.frames[0];
  EXPECT_LE(f.originX, 0);
  // originY of at least h puts every row of the label above the hot-spot, and originX of at most 0
  // puts every column at or right of it.
  EXPECT_GE(f.originY, f.h);
  // The label reaches at most 99 pixels right of the hot-spot.
  EXPECT_LE(f.w - f.originX, 100);
}

TEST(SpriteConstraints, BannerHalvesMeetAtTheMiddle) {
  assets::Sprite s = assets::loadSprite("sprMissionComplete");
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[0].w, 320);
  // Drawn at y 95 and y 105 when they arrive, the upper half must end and the lower half start at 100.
  EXPECT_EQ(95 - s.frames[0].originY + s.frames[0].h, 100);
  EXPECT_EQ(105 - s.frames[1].originY, 100);
}

}  // namespace

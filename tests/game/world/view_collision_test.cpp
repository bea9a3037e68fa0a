// The view in its two modes, the collision map with the player's hit rules, single pixels,
// angles and the probe.
#include <gtest/gtest.h>

#include <cmath>

#include "world/collision_map.h"
#include "world/geometry.h"
#include "world/object_ops.h"
#include "world/probe.h"
#include "world/view.h"
#include "world_test_support.h"

namespace {

using world_test::Recorder;
using world_test::WorldTest;

class View : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // viewState is shared between tests, so it is reset before each one.
    viewState = ViewState{};
    player = AddRecorder(0);
    theWorld->player = player;
    // Plane 1 scrolls vertically at 0.6 of the view, planes 2 and 3 at the full view, and plane 0
    // keeps its default factors.
    theWorld->planes[1].factorY = 0.6f;
    for (int p = 2; p <= 3; ++p) theWorld->planes[p].factorX = theWorld->planes[p].factorY = 1.0f;
  }
  void Place(int x, int y) {
    player->obj->x = x;
    player->obj->y = y;
  }
  Recorder* player = nullptr;
};

TEST_F(View, FreeScrollEasesASeventhOfTheWayToItsTargets) {
  location->freeScroll = 1;
  Place(50, 300);  // targets: x 0, y -55
  UpdateView(0);
  EXPECT_DOUBLE_EQ(viewState.targetY, -55.0);
  // Each free-scroll update moves the view a seventh of the way toward its target: 0 + (-55 - 0) /
  // 7.
  EXPECT_DOUBLE_EQ(viewState.viewY, -55.0 / 7.0);
  // Plane offsets are the view times the plane's factor, truncated toward zero: -7.857 gives -7 on
  // plane 2, and 0.6 times it, -4.714, gives -4 on plane 1.
  EXPECT_EQ(theWorld->planes[2].offsetY, static_cast<int>(std::trunc(-55.0 / 7.0)));
  EXPECT_EQ(theWorld->planes[1].offsetY, static_cast<int>(std::trunc(0.6f * (-55.0 / 7.0))));
  EXPECT_EQ(theWorld->planes[0].offsetY, 0) << "plane 0 never moves";
}

struct TargetCase {
  // The player's position and the targets the view settles on for it.
  int px, py;
  double targetX, targetY;
};

class FreeScrollTargets : public View, public testing::WithParamInterface<TargetCase> {};

TEST_P(FreeScrollTargets, FollowTheFormulas) {
  location->freeScroll = 1;
  Place(GetParam().px, GetParam().py);
  // Each update leaves 6/7 of the gap, and after 400 updates that gap is far below 1e-6.
  for (int i = 0; i < 400; ++i) UpdateView(0);  // settles on the targets
  EXPECT_NEAR(viewState.viewX, GetParam().targetX, 1e-6);
  EXPECT_DOUBLE_EQ(viewState.targetY, GetParam().targetY);
}

INSTANTIATE_TEST_SUITE_P(Table, FreeScrollTargets,
                         testing::Values(TargetCase{99, 59, 0, 10}, TargetCase{100, 60, 0, 10},
                                         TargetCase{279, 152, 0, -21}, TargetCase{280, 245, -1, -55},
                                         TargetCase{281, 246, -60, -55}, TargetCase{200, 120, 0, -10}));

TEST_F(View, SteppingMovesAtMostOnePixelPerTickAfterTheReset) {
  Place(160, 100);
  // UpdateView(1) resets the view; the later calls with 0 are the ordinary per-tick steps.
  UpdateView(1);
  std::vector<int> before(kPlaneCount);
  for (int y : {20, 20, 20, 190, 190, 190, 100, 100, 30, 200}) {
    Place(160, y);
    for (int tick = 0; tick < 25; ++tick) {
      for (int p = 0; p < kPlaneCount; ++p) before[p] = theWorld->planes[p].offsetY;
      UpdateView(0);
      for (int p = 0; p < kPlaneCount; ++p) {
        EXPECT_LE(std::abs(theWorld->planes[p].offsetY - before[p]), 1) << "plane " << p << " y " << y;
        // Stepping mode moves only vertically, so offsetX stays 0 on every plane.
        EXPECT_EQ(theWorld->planes[p].offsetX, 0);
      }
    }
  }
}

TEST_F(View, SteppingSettlesOnItsThreePositions) {
  Place(160, 30);
  UpdateView(1);
  EXPECT_EQ(theWorld->planes[2].offsetY, 10) << "the reset snaps to the top position";
  Place(160, 100);
  // Each tick moves an offset by at most 1, so 40 ticks cover the largest move here, 15, from 10
  // to -5.
  for (int i = 0; i < 40; ++i) UpdateView(0);
  EXPECT_EQ(theWorld->planes[2].offsetY, 10) << "from the top the middle band keeps the top position";
  Place(160, 180);
  for (int i = 0; i < 40; ++i) UpdateView(0);
  EXPECT_EQ(theWorld->planes[2].offsetY, -5);
  EXPECT_EQ(viewState.stepMode, 1);
  // Plane 1 follows the step at 0.6: trunc(0.6 * -5) is -3.
  EXPECT_EQ(theWorld->planes[1].offsetY, static_cast<int>(std::trunc(0.6f * -5.0)));
  Place(160, 100);
  for (int i = 0; i < 40; ++i) UpdateView(0);
  EXPECT_EQ(theWorld->planes[2].offsetY, 0) << "from the bottom it settles in the middle";
  EXPECT_EQ(viewState.stepMode, 3);
}

TEST_F(View, ABottomPlayerPinsTheActionPlaneToTheStep) {
  Place(160, 30);
  UpdateView(1);
  Place(160, 200);
  for (int tick = 0; tick < 20; ++tick) {
    UpdateView(0);
    // While the player is low, plane 2 is not eased separately but equals the truncated stepY on
    // every tick.
    EXPECT_EQ(theWorld->planes[2].offsetY, static_cast<int>(std::trunc(viewState.stepY)));
  }
}

class Collision : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The sprite index must exist before the collision map is created and the sprites are
    // registered.
    theWorld->spriteIndex.Create(kSpriteIds, VQE_HASH_OWN_LABELS, 0, kSpriteIds);
    CreateCollisionMap();
    // Each sprite is 8 by 8 and the last argument sets its collision class; the player uses sprite
    // 4, the ship class.
    PutSprite(0, world_test::MakeSprite(1, 8, 8));  // "SprObject" is unlisted here: id 0 is the hit shape
    PutSprite(1, world_test::MakeSprite(1, 8, 8), kClassSolid);
    PutSprite(2, world_test::MakeSprite(1, 8, 8), kClassHazard);
    PutSprite(3, world_test::MakeSprite(1, 8, 8), kClassObject);
    PutSprite(4, world_test::MakeSprite(1, 8, 8), kClassShip);
    player = AddRecorder(0);
    player->obj->x = 100;
    player->obj->y = 100;
    player->obj->sprite = 4;
    theWorld->player = player;
  }
  // Defaults to 104,104, so the new record's 8 by 8 square overlaps the player's 100..107; kind is
  // OR-ed into flags.
  Obj& Touching(int sprite, int kind = 0, int x = 104, int y = 104) {
    Obj& obj = location->objs[CreateObj(kActionPlane, x, y, sprite, 0, 0)];
    obj.flags |= static_cast<uint16_t>(kind);
    return obj;
  }
  Recorder* player = nullptr;
};

int offers = 0;
// Counts every pick-up offer and accepts each one by returning 1.
int TakeEverything(int, int) {
  ++offers;
  return 1;
}

TEST_F(Collision, SolidGroundNeverHurts) {
  Touching(1);
  for (int i = 0; i < 5; ++i) location->Frame();
  EXPECT_EQ(player->obj->hitState, 0);
  // Where both overlap, the map holds the player's tag because the player is painted after the
  // other objects.
  EXPECT_EQ(MapTagAt(104, 104), kTagPlayer) << "the player is painted last";
  // 110,110 is covered by the solid object alone.
  EXPECT_EQ(MapTagAt(110, 110), kTagSolid);
}

TEST_F(Collision, AHazardHurtsWhileTheHitsAreAtMost100) {
  Touching(2);
  location->Frame();
  // A hazard leaves hitState between 22 and 31.
  EXPECT_GE(player->obj->hitState, 22);
  EXPECT_LE(player->obj->hitState, 31);
  // Once hitState is above 100, contact leaves it unchanged.
  player->obj->hitState = 101;
  location->Frame();
  EXPECT_EQ(player->obj->hitState, 101);
}

TEST_F(Collision, AnEnemyHurtsAndAPickUpIsOfferedOnlyUntilTaken) {
  worldHooks.applyPickup = &TakeEverything;
  offers = 0;
  Obj& pickup = Touching(3, 7);
  location->Frame();
  location->Frame();
  EXPECT_EQ(offers, 1) << "a taken pick-up is not offered again";
  // Taking the pick-up sets its own hitState to 1, which keeps it from being offered again.
  EXPECT_EQ(pickup.hitState, 1);
  EXPECT_EQ(player->obj->hitState, 0);
  // A plain object of the object class at 96,96 counts as an enemy and hurts, leaving hitState
  // between 25 and 34.
  Touching(3, 0, 96, 96);
  location->Frame();
  EXPECT_GE(player->obj->hitState, 25);
  EXPECT_LE(player->obj->hitState, 34);
}

TEST_F(Collision, NothingCountsWhileTheShipIsBeingDestroyed) {
  class Ship : public PlayerShipBase {};
  auto* ship = NewBehaviour<Ship>();
  // While the player's ship is in its destroyed state, no contact is counted at all.
  ship->shipState = kShipStateDestroyed;
  theWorld->playerShip = ship;
  Touching(3, 0);
  location->Frame();
  EXPECT_EQ(player->obj->hitState, 0);
  // The pointer is cleared before the ship is released so the world no longer refers to it.
  theWorld->playerShip = nullptr;
  ReleaseBehaviour(ship);
}

TEST_F(Collision, MapTagAtNamesTheObjectAndReadsZeroOutside) {
  Obj& enemy = Touching(3, 0);
  location->Frame();
  // 111,111 lies under the enemy only, not the player, and the map stores the address of the
  // enemy's Obj as its tag.
  EXPECT_EQ(MapTagAt(111, 111), reinterpret_cast<Cmanager::Tag>(&enemy));
  EXPECT_EQ(MapTagAt(5, 5), 0u);
  EXPECT_EQ(MapTagAt(-1, 5), 0u);
  EXPECT_EQ(MapTagAt(320, 5), 0u);
  // Empty pixels and any point outside 0..319 by 0..199 read 0.
  EXPECT_EQ(MapTagAt(5, 200), 0u);
}

struct VectorCase {
  int angle;
  Vector expected;
};

class Angles : public testing::TestWithParam<VectorCase> {};

// y grows downward, so 90 degrees points up as (0, -240); in every listed case the larger
// component has magnitude 240, and 360 and -90 wrap to the vectors of 0 and 270.
TEST_P(Angles, AngleVectorPointsTheWay) { EXPECT_EQ(AngleVector(GetParam().angle), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, Angles,
                         testing::Values(VectorCase{0, {240, 0}}, VectorCase{90, {0, -240}}, VectorCase{180, {-240, 0}},
                                         VectorCase{270, {0, 240}}, VectorCase{45, {240, -240}},
                                         VectorCase{30, {240, -136}}, VectorCase{135, {-240, -240}},
                                         VectorCase{300, {136, 240}}, VectorCase{359, {240, 1}},
                                         VectorCase{360, {240, 0}}, VectorCase{-90, {0, 240}}));

struct AngleCase {
  int x0, y0, x1, y1, expected;
};

class AngleOfTable : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleOfTable, FollowsTheQuadrantsAndTheTable) {
  const AngleCase& c = GetParam();
  // Angles run counter-clockwise from the right with y growing downward, so a target up and to the
  // right, like (110,95) from (100,100), lands in 0..90, here 25.
  EXPECT_EQ(AngleOf(c.x0, c.y0, c.x1, c.y1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AngleOfTable,
    testing::Values(AngleCase{100, 100, 110, 95, 25}, AngleCase{100, 100, 105, 110, 296},
                    AngleCase{100, 100, 90, 95, 153}, AngleCase{100, 100, 90, 105, 205},
                    AngleCase{100, 100, 100, 50, 90}, AngleCase{100, 100, 100, 150, 270},
                    AngleCase{100, 100, 150, 100, 0}, AngleCase{100, 100, 50, 100, 180},
                    AngleCase{5, 5, 5, 5, 0}, AngleCase{1, 1, 0, 0, 0} /* x1, y1 of 0 count as 1 */,
                    AngleCase{0, 0, 300, 1, 359} /* just below the horizontal */,
                    AngleCase{10, 10, 20, 0, 41} /* y1 of 0 counts as 1 */));

TEST(ProbeWalk, TakesStepsAlongTheLongerAxis) {
  Probe probe;
  EXPECT_EQ(ProbeWalk(probe, 10, 10, 110, 60, 2, 3), 1);
  // The longer axis here is x (100 against 50), so each step moves x by 1 and y by 50/100 = 0.5: 6
  // steps give (16,13).
  EXPECT_EQ(probe.steps, 6);
  EXPECT_EQ(probe.pointX, 16);
  EXPECT_EQ(probe.pointY, 13) << "10 + 6 * 0.5";
  // Here y is the longer axis (100 against -10), so each step moves y by 1 and x by -0.1: 5 steps
  // give y 55 and x 49.5, stored as 49.
  ProbeWalk(probe, 50, 50, 40, 150, 0, 4);
  EXPECT_EQ(probe.pointY, 55);
  EXPECT_EQ(probe.pointX, 49) << "50 - 5 * 0.1, truncated";
  // A walk of zero length leaves the point at its start.
  ProbeWalk(probe, 7, 7, 7, 7, 1, 1);
  EXPECT_EQ(probe.pointX, 7);
  EXPECT_EQ(probe.pointY, 7);
}

TEST_F(Collision, ProbeCastSeesThePlayerAtTheEndOfItsWalk) {
  // Frame paints the collision map, so the player's pixels are in it before the probe casts.
  location->Frame();  // paints the player over 100..107
  Probe probe;
  ProbeCast(probe, 90, 103, 0, 5, 5);  // right, 11 steps
  // Going right from x 90, the probe stops at x 101, inside the player's square, and reports a
  // hit.
  EXPECT_EQ(probe.pointX, 101);
  EXPECT_EQ(probe.hit, 1);
  // At 180 degrees the same probe goes left, away from the player, and meets nothing.
  ProbeCast(probe, 90, 103, 180, 5, 5);
  EXPECT_EQ(probe.hit, 0);
}

}  // namespace

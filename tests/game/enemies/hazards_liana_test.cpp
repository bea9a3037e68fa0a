// The liana wall: its surroundings, the cuts, standing open and growing back.
#include "hazards_test_support.h"

namespace {

// The state the wall stands in while fully open.
constexpr int kOpen = 2;

class Liana : public hazard_test::HazardWorld {
 protected:
  OJCLiana* Wall(int y, int facing = 0, int value = 0) {
    // Every wall stands at x 150 with grade 0 and variant 0, and value is its line's fifth number.
    return Enemy<OJCLiana>("OJCLiana", 150, y, 0, facing, 0, value);
  }
};

TEST_F(Liana, TheLowestSegmentBringsTheFoliageAroundTheWall) {
  struct Case {
    int y, facing;
    bool surroundings;
    int frame;
  } cases[] = {{210, 0, true, 0}, {200, 1, true, 10}, {168, 0, false, 0}, {0, 1, false, 10}};
  for (const Case& c : cases) {
    auto* wall = Wall(c.y, c.facing);
    EXPECT_EQ(wall->obj->sprite, SpriteId("sprScianaLiana"));
    EXPECT_EQ(wall->obj->frame, c.frame) << c.y;
    EXPECT_EQ(wall->strength, 70);
    EXPECT_NE(wall->obj->flags & kObjWasHit, 0) << "marked";
    std::vector<const Obj*> knobs = OnPlane(kActionPlane, "sprScianaLianaGuz");
    ASSERT_EQ(knobs.size(), 1u);
    EXPECT_EQ(knobs[0]->x, 150);
    EXPECT_EQ(knobs[0]->y, c.y);
    EXPECT_TRUE(knobs[0]->frame == 0 || knobs[0]->frame == 1);
    std::vector<const Obj*> behind = OnPlane(1, "sprScianaLianaTlo");
    std::vector<const Obj*> over = OnPlane(kMarkerPlane, "sprScianaLianaNad");
    std::vector<const Obj*> foot = OnPlane(kMarkerPlane, "sprScianaLianaNad2");
    ASSERT_EQ(behind.size(), c.surroundings ? 1u : 0u) << c.y;
    ASSERT_EQ(over.size(), c.surroundings ? 1u : 0u);
    ASSERT_EQ(foot.size(), c.surroundings ? 1u : 0u);
    if (c.surroundings) {
      // The foliage is placed at fixed points whatever the wall's own y: behind and over at (145,
      // -10), the foot at (145, 205).
      EXPECT_EQ(std::pair(behind[0]->x, behind[0]->y), std::pair(145, -10));
      EXPECT_EQ(std::pair(over[0]->x, over[0]->y), std::pair(145, -10));
      EXPECT_EQ(std::pair(foot[0]->x, foot[0]->y), std::pair(145, 205));
    }
    // Clearing every picture of these sprites from all three planes keeps the next case's counts
    // to its own wall.
    for (int plane : {1, kActionPlane, kMarkerPlane})
      for (const char* sprite : {"sprScianaLianaGuz", "sprScianaLianaTlo", "sprScianaLianaNad", "sprScianaLianaNad2"})
        for (const Obj* picture : OnPlane(plane, sprite)) RemoveObj(*theWorld->current, picture->index, plane);
    Discard(wall);
  }
}

// Every point of damage cuts 15 from the strength of 70; the vines head for frame 3 below 50, 5
// below 30 and 6 below 10.
TEST_F(Liana, CutsChooseHowFarTheWallOpens) {
  struct Case {
    int hits;
    int target;
  } cases[] = {{1, 0}, {2, 3}, {3, 5}, {4, 5}, {5, 6}, {9, 6}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* wall = Wall(84);
    // The first tick grows the strength from 70 to 71, which is why the check below starts from
    // 71.
    Tick();
    wall->obj->hitState = c.hits;
    Tick();
    EXPECT_EQ(wall->obj->value, c.target) << c.hits << " hits";
    EXPECT_EQ(wall->obj->hitState, 0);
    // For 4 hits, 71 - 60 = 11, and growth makes 12: below 30 but not below 10, so the target is
    // frame 5. Five or more hits floor at 0 before the growth.
    EXPECT_EQ(wall->strength, std::max(0, 71 - 15 * c.hits) + 1) << "cut, then grown by one";
    // Twelve ticks are enough for the vines to reach even frame 6 from 0.
    Tick(12);
    EXPECT_EQ(wall->obj->frame, c.target);
    Discard(wall);
  }
}

// Cut below 10 it opens fully and stands open for 51 ticks; then it restarts at strength 11 and
// closes towards frame 5, then 3, and grown back past 50 it is whole again.
TEST_F(Liana, ACutThroughWallStandsOpenThenGrowsBack) {
  FlyingShip(20, 20);
  auto* wall = Wall(84);
  wall->obj->hitState = 5;
  // Five hits drop the strength below 10, so the wall heads for frame 6 and then stands open.
  TickUntilState(*wall->obj, kOpen);
  EXPECT_EQ(wall->obj->frame, 6);
  int open = 0;
  while (wall->obj->state == kOpen && open < 200) {
    Tick();
    ++open;
  }
  EXPECT_EQ(open, 51);
  EXPECT_EQ(wall->strength, 11);
  EXPECT_EQ(wall->obj->frame, 6);
  std::vector<int> targets;
  // Recording each new target once, the regrowth must pass through exactly 5, then 3, then 0
  // within 80 ticks.
  for (int i = 0; i < 80; ++i) {
    Tick();
    if (targets.empty() || targets.back() != wall->obj->value) targets.push_back(wall->obj->value);
  }
  EXPECT_EQ(targets, (std::vector<int>{5, 3, 0}));
  EXPECT_EQ(wall->obj->frame, 0);
  Tick(100);
  EXPECT_EQ(wall->strength, 100) << "it grows up to 100";
  EXPECT_NE(wall->alive, 0);
}

TEST_F(Liana, AWallNeverCutKeepsTheLookItWasGiven) {
  FlyingShip(20, 20);
  // Facing 1 with a fifth number of 10 starts it on frame 10, and 100 ticks of growth never change
  // that.
  auto* wall = Wall(84, 1, 10);
  Tick(100);
  EXPECT_EQ(wall->obj->frame, 10);
  // After 100 ticks the strength has grown to 100. Four cuts leave 40, below 50, so the vines open
  // to frame 3.
  wall->obj->hitState = 4;
  Tick(15);
  EXPECT_EQ(wall->obj->frame, 3) << "cut, it still opens";
}

}  // namespace

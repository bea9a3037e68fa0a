// The exit takes the ship over in the middle of its location and flies it out; the banner comes
// and the level is won 41 updates later. The banner's halves meet and part again.
#include <gtest/gtest.h>

#include "mission_test_support.h"

namespace {

using mission_test::MissionTest;

// Creates the front end so the level's outcome can be read after the banner.
class LevelExit : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    RegisterStandardSprites();
    MakeFrontEnd();
  }
  // The exit is placed at x 160. The tests show it moved out of sight to y 1000, with its state
  // set to waiting.
  OCEnd* PlaceExit() { return Place<OCEnd>("OCEnd", 160, 100, 2, 0, 0); }
  // Runs every live object in slots 1 up to kObjCount - 1 once per update. Slot 0 is skipped.
  void RunAll(int updates) {
    for (int update = 0; update < updates; ++update)
      for (int slot = 1; slot < kObjCount; ++slot)
        if (location->aobjs[slot] != nullptr && location->aobjs[slot]->alive != 0) location->aobjs[slot]->Update();
  }
};

// For the exit at x 160, the ship at x 100 is short of the middle and x 101 reaches it. Reaching
// it starts the fly-out and sets the ship's hold to kHoldAll.
TEST_F(LevelExit, TheExitIsHiddenAndWaitsForTheShipToReachTheMiddle) {
  OCEnd* exit = PlaceExit();
  EXPECT_EQ(exit->obj->y, 1000);
  EXPECT_FLOAT_EQ(exit->exitSpeed, 4.0f);
  ship->obj->x = 100;
  exit->Update();
  EXPECT_EQ(exit->obj->state, kExitWaiting);
  EXPECT_EQ(ship->holdValue, 0);
  ship->obj->x = 101;
  exit->Update();
  EXPECT_EQ(exit->obj->state, kExitFlyingOut);
  EXPECT_EQ(ship->holdValue, kHoldAll);
}

// A ship facing left is first sent into its turn at frame 39. The exit does not move it until the
// ship faces right and is flying again; then 150 + 4 gives 154.
TEST_F(LevelExit, AShipFacingLeftIsTurnedFirst) {
  OCEnd* exit = PlaceExit();
  ship->facing = 1;
  ship->obj->drawFlags = 0;
  ship->obj->x = 150;
  exit->Update();
  EXPECT_EQ(ship->shipState, kShipTurning);
  EXPECT_EQ(ship->obj->frame, 39) << "the first frame of the turn to the right";
  exit->Update();
  EXPECT_EQ(ship->obj->x, 150) << "it waits for the turn";
  // The ship's own update finishes the turn.
  ship->facing = 0;
  ship->shipState = kShipFlying;
  exit->Update();
  EXPECT_EQ(ship->obj->x, 154) << "then it flies out at 4 pixels and more";
}

// The speed starts at 4 and grows by 0.5 each update, and the ship's x keeps only the whole part:
// 120 becomes 124, then 128, then 133. The loop is capped at 100 updates so a stuck exit cannot
// hang the test.
TEST_F(LevelExit, TheShipFliesOutLevelledThenTheBannerAndTheOutcomeFollow) {
  OCEnd* exit = PlaceExit();
  ship->obj->x = 120;
  ship->obj->y = 60;
  exit->Update();
  int updates = 0;
  std::vector<int> xs;
  while (exit->obj->state == kExitFlyingOut && updates < 100) {
    exit->Update();
    xs.push_back(ship->obj->x);
    ++updates;
  }
  ASSERT_EQ(exit->obj->state, kExitBanner);
  ASSERT_GE(xs.size(), 3u);
  EXPECT_EQ(xs[0], 124);
  EXPECT_EQ(xs[1], 128) << "trunc(4.5)";
  EXPECT_EQ(xs[2], 133) << "trunc(5.0): the speed grows by 0.5 an update";
  EXPECT_GT(ship->obj->x, 349);
  EXPECT_GE(ship->obj->y, 96);
  EXPECT_LE(ship->obj->y, 104);
  EXPECT_EQ(CountSprite(kMarkerPlane, "sprMissionComplete"), 2);
  // One update short of kBannerToOutcome the outcome must still be none. The final update
  // completes the level.
  RunAll(kBannerToOutcome - 1);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeNone);
  RunAll(1);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeCompleted) << "41 updates after the banner";
}

// The halves start at y -25 and 225 and close to 95 and 105. They hold for 30 updates, with 29
// still holding, then open until the banner dies and both sprites are removed. The loops are
// capped at 200 updates.
TEST_F(LevelExit, TheBannersHalvesMeetInTheMiddleAndPartAgain) {
  OCBanner* banner = SpawnBanner();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->secondHalf, nullptr);
  EXPECT_EQ(banner->obj->y, -25);
  EXPECT_EQ(banner->secondHalf->y, 225);
  EXPECT_EQ(banner->secondHalf->frame, 1);
  int updates = 0;
  while (banner->obj->state == kBannerClosing && updates < 200) {
    banner->Update();
    ++updates;
  }
  EXPECT_EQ(banner->obj->y, 95);
  EXPECT_EQ(banner->secondHalf->y, 105);
  EXPECT_EQ(banner->obj->state, kBannerHolding);
  for (int hold = 0; hold < 29; ++hold) banner->Update();
  EXPECT_EQ(banner->obj->state, kBannerHolding);
  banner->Update();
  EXPECT_EQ(banner->obj->state, kBannerOpening) << "after 30 updates";
  updates = 0;
  while (banner->alive != 0 && updates < 200) {
    banner->Update();
    ++updates;
  }
  EXPECT_EQ(banner->alive, 0);
  EXPECT_EQ(CountSprite(kMarkerPlane, "sprMissionComplete"), 0) << "both halves removed";
}

TEST_F(LevelExit, TheBannerIsDrawnOverTheCurtain) {
  // The black curtain goes on the marker plane before the banner. The three records are then the
  // curtain followed by the banner's two halves.
  CreateObj(kMarkerPlane, 0, 0, "sprBlack", 0, 0);
  SpawnBanner();
  std::vector<const Obj*> records = PlaneRecords(kMarkerPlane);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records.front()->sprite, SpriteId("sprBlack")) << "drawn first";
  EXPECT_EQ(records.back()->sprite, SpriteId("sprMissionComplete"));
}

}  // namespace

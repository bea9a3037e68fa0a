// The wingman: arrival, orbit, shots, following the ship into other locations, and departure.
#include <cmath>

#include "player_test_support.h"

namespace {

using player_test::PlayerWorld;

class Wingman : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    ship = FlyingShip(160, 100);
    ship->holdValue = 1;  // the ship stays put
  }
  // Returns the only live wingman. A count other than one records a failure, yet the first one
  // found is still returned, or nullptr when there is none, so callers must check before use.
  OCFriend* Only() {
    auto all = Living<OCFriend>();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all[0];
  }
  // Divides the vertical gap by 0.7 before taking the length, so a wingman 14 above the ship
  // measures 20, the same as one 20 to its side; the settled-orbit check relies on this scaling.
  double Distance(const OCFriend& f) const {
    double dx = f.obj->x - ship->obj->x;
    double dy = (f.obj->y - ship->obj->y) / 0.7;
    return std::sqrt(dx * dx + dy * dy);
  }
  PlayerShip* ship = nullptr;
};

TEST_F(Wingman, ItFliesInFromAfarAndSettlesOnItsOrbit) {
  EXPECT_EQ(ship->ApplyPickup(1, 10), 1);
  OCFriend* wingman = Only();
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(wingman->obj->state, 1);
  EXPECT_EQ(wingman->radius, 200);
  EXPECT_EQ(wingman->obj->counter, 0) << "a new wingman starts at angle 0";
  int updates = 0;
  // The 200-update cap only keeps a stuck arrival from looping forever; the expected count is
  // checked after the loop.
  while (wingman->obj->state == 1 && updates < 200) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(wingman->obj->state, 0);
  EXPECT_EQ(wingman->radius, 20);
  // Radius 200 shrinking by 2 per update reaches 20 after (200 − 20) / 2 = 90 updates.
  EXPECT_EQ(updates, 90) << "200 down to 20, two a step";
  Tick();
  EXPECT_NEAR(Distance(*wingman), 20, 1.5);
  // Once the wingman has settled, its angle is kept in the shared friendMemory, which the tests
  // below read back.
  EXPECT_NE(friendMemory.angle, kNoFriendAngle);
}

TEST_F(Wingman, ItShootsWhenTheFireControlIsStruckWithACooldown) {
  ship->ApplyPickup(1, 10);
  OCFriend* wingman = Only();
  while (wingman->obj->state != 0) Tick();
  Press(kControlFire);
  Tick();
  EXPECT_EQ(Living<OCPociskFriend>().size(), 1u);
  OCPociskFriend* shot = Living<OCPociskFriend>()[0];
  EXPECT_EQ(shot->speed, 7);
  // Releasing first makes the second press a new strike, so a missing shot can only come from the
  // cooldown.
  Let(kControlFire);
  Press(kControlFire);
  Tick();
  EXPECT_EQ(Living<OCPociskFriend>().size(), 1u) << "still cooling down";
}

TEST_F(Wingman, ASecondPickupExtendsTheTimeAndAddsAWingmanAtTheSameAngle) {
  ship->ApplyPickup(1, 10);
  while (Only()->obj->state != 0) Tick();
  // The remembered angle is read before the second pickup so that both wingmen can be compared
  // with it.
  int angle = friendMemory.angle;
  ship->ApplyPickup(1, 10);
  auto both = Living<OCFriend>();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]->obj->state, 0) << "no second arrival";
  EXPECT_EQ(both[1]->obj->state, 0) << "no second arrival";
  EXPECT_EQ(both[0]->obj->counter, angle);
  EXPECT_EQ(both[1]->obj->counter, angle);
  EXPECT_GT(ship->friendTimer, 740);
}

TEST_F(Wingman, InTheNextLocationItReappearsWithoutTheArrival) {
  Location* right = NewLocation(0, 1);
  theWorld->locations[0][1] = right;
  ship->ApplyPickup(1, 10);
  while (Only()->obj->state != 0) Tick();
  ship->holdValue = 0;
  // x 330 lies past the right edge, so this update moves the ship into the neighbour set up above.
  ship->obj->x = 330;
  Tick();
  ASSERT_EQ(theWorld->current, right);
  OCFriend* wingman = Only();
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(wingman->obj->state, 0);
  EXPECT_EQ(wingman->radius, 20);
  ship->obj->x = -10;
  Tick();
  ASSERT_EQ(theWorld->current, location);
  EXPECT_EQ(Living<OCFriend>().size(), 1u) << "the one left behind went, a new one came";
  EXPECT_EQ(Only()->leaveMark, 0);
}

TEST_F(Wingman, WhenTheTimeRunsOutItFliesAwayAndIsForgotten) {
  ship->ApplyPickup(1, 10);
  OCFriend* wingman = Only();
  while (wingman->obj->state != 0) Tick();
  ship->friendTimer = 0;
  Tick();
  EXPECT_EQ(wingman->obj->state, 2);
  EXPECT_EQ(friendMemory.angle, kNoFriendAngle);
  int updates = 0;
  while (wingman->alive != 0 && updates < 300) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(wingman->alive, 0);
  EXPECT_EQ(updates, 140) << "20 out to beyond 300, two a step";
  Tick(5);
  EXPECT_TRUE(Living<OCFriend>().empty()) << "the ship makes no new one";
}

}  // namespace

// The mushroom: its range and pace, the cycle of waiting, popping out of the ground, flying up
// and bursting, the places it keeps from the others, and the end when it is shot down.
#include <cstdlib>

#include "hazards_test_support.h"

namespace {

// The values obj->state takes through the mushroom's cycle.
constexpr int kPlacing = 0, kEmerging = 1, kFlying = 2, kBursting = 3, kWaiting = 4;

class Mushroom : public hazard_test::HazardWorld {
 protected:
  // Ground from y 160 down to 169 across the screen.
  void Floor() { Thing(160, 165, "sprTestFloor"); }
  // minX and maxX go in as the line's fourth and fifth numbers, and it starts at (160, 100).
  OJCGrzyb* Grzyb(int minX, int maxX, int difficulty = 0, int facing = 0) {
    return Enemy<OJCGrzyb>("OJCGrzyb", 160, 100, difficulty, facing, minX, maxX);
  }
  // Counts the shared table's entries whose used flag is set.
  int UsedEntries() const {
    int used = 0;
    for (const MushroomEntry& entry : Mushrooms().entries) used += entry.used != 0;
    return used;
  }
};

TEST_F(Mushroom, TakesItsRangeAndPaceFromTheLine) {
  struct Case {
    int p4, p5, difficulty;
    int minX, maxX, delay;
  } cases[] = {{0, 0, 0, 50, 270, 12},   {200, 100, 3, 100, 200, 8}, {30, 250, 6, 30, 250, 8},
               {30, 250, 7, 30, 250, 6}, {30, 250, -2, 30, 250, 6}};
  for (const Case& c : cases) {
    auto* mushroom = Grzyb(c.p4, c.p5, c.difficulty);
    EXPECT_EQ(mushroom->minX, c.minX);
    EXPECT_EQ(mushroom->maxX, c.maxX);
    EXPECT_EQ(mushroom->delay, c.delay) << c.difficulty;
    EXPECT_EQ(mushroom->obj->state, kWaiting);
    EXPECT_GE(mushroom->obj->counter, -20);
    // The waiting counter starts somewhere from -20 up to just under the delay.
    EXPECT_LT(mushroom->obj->counter, c.delay);
    EXPECT_EQ(mushroom->obj->sprite, SpriteId("sprGrzyb"));
    Discard(mushroom);
  }
}

TEST_F(Mushroom, PopsOutOfTheGroundInItsRangeAndFliesUpFaster) {
  Floor();
  FlyingShip(20, 20);
  auto* mushroom = Grzyb(100, 200);
  TickUntilState(*mushroom->obj, kEmerging);
  int x = mushroom->obj->x;
  EXPECT_GE(x, 100);
  EXPECT_LT(x, 200);
  // The floor's top is at 160, so the mushroom starts 6 below it and is hidden in the ground.
  EXPECT_EQ(mushroom->obj->y, 166) << "six below the ground's top";
  ASSERT_EQ(UsedEntries(), 1);
  // Popping out claims a table entry that records its x and its owner.
  EXPECT_EQ(Mushrooms().entries[0].x, x);
  EXPECT_EQ(Mushrooms().entries[0].owner, mushroom);
  Tick(5);
  EXPECT_EQ(mushroom->obj->y, 163) << "three pixels out";
  TickUntilState(*mushroom->obj, kFlying);
  std::vector<int> ys{mushroom->obj->y};
  for (int i = 0; i < 4; ++i) {
    Tick();
    ys.push_back(mushroom->obj->y);
  }
  EXPECT_EQ(ys, (std::vector<int>{163, 160, 157, 154, 151})) << "2.2, 2.4, 2.6, 2.8 pixels a tick";
  // Flying up past the screen's top sends it back to emerge at a new x.
  TickUntilState(*mushroom->obj, kEmerging);
  EXPECT_EQ(mushroom->obj->y, 166) << "gone over the top, it pops out again";
  EXPECT_NE(mushroom->obj->x, x);
}

TEST_F(Mushroom, AMushroomTouchingThePlayerHurtsHimAndBursts) {
  Floor();
  PlayerShip* ship = FlyingShip(150, 100);
  // A range of 150 to 151 makes it emerge at x 150, right under the ship at (150, 100).
  auto* mushroom = Grzyb(150, 151);
  TickUntilState(*mushroom->obj, kBursting);
  EXPECT_EQ(mushroom->obj->x, 150);
  // Touching the ship puts a 25-point hit on it.
  EXPECT_EQ(ship->obj->hitState, 25);
  EXPECT_EQ(mushroom->obj->sprite, SpriteId("sprGrzyb@"));
  EXPECT_GT(mushroom->obj->y, 100) << "it burst below the ship";
  int ticks = TickUntilState(*mushroom->obj, kEmerging);
  EXPECT_EQ(ticks, 3) << "the burst plays two frames a tick";
  EXPECT_EQ(mushroom->obj->sprite, SpriteId("sprGrzyb"));
  EXPECT_EQ(mushroom->obj->y, 166);
}

TEST_F(Mushroom, BurstsOnScenery) {
  Floor();
  FlyingShip(20, 100);
  // The ceiling spans y 35 to 44, so the burst must fall between the ceiling's bottom and a few
  // pixels below.
  Thing(150, 40, "sprTestFloor");  // a ceiling from y 35 to 44
  auto* mushroom = Grzyb(150, 151);
  TickUntilState(*mushroom->obj, kBursting);
  EXPECT_GE(mushroom->obj->y, 44);
  EXPECT_LE(mushroom->obj->y, 51);
}

TEST_F(Mushroom, AHundredPointsOfDamageEndItForGood) {
  Floor();
  FlyingShip(20, 20);
  auto* mushroom = Grzyb(100, 200);
  TickUntilState(*mushroom->obj, kFlying);
  // The 60 points are not cleared, so adding 40 makes 100.
  mushroom->obj->hitState = 60;
  Tick();
  EXPECT_EQ(mushroom->obj->state, kFlying) << "60 points do not stop it";
  mushroom->obj->hitState += 40;
  Tick();
  ASSERT_EQ(mushroom->obj->state, kBursting);
  // The record is kept aside because mushroom->obj becomes null once it dies.
  Obj* record = mushroom->obj;
  // It survives two more ticks of bursting and is gone on the third.
  Tick(2);
  ASSERT_NE(mushroom->alive, 0);
  Tick();
  EXPECT_EQ(mushroom->alive, 0);
  EXPECT_EQ(mushroom->obj, nullptr);
  EXPECT_FALSE(record->InUse());
}

TEST_F(Mushroom, ComingBackHidesItBelowTheScreenToWaitAgain) {
  Floor();
  FlyingShip(20, 20);
  auto* mushroom = Grzyb(100, 200);
  TickUntilState(*mushroom->obj, kFlying);
  ComeBack();
  Tick();
  EXPECT_EQ(mushroom->obj->state, kWaiting);
  // It is parked at y 320 and draws a new wait in the same -20 to 12 span used at creation for
  // grade 0.
  EXPECT_EQ(mushroom->obj->y, 320);
  EXPECT_GE(mushroom->obj->counter, -20);
  EXPECT_LT(mushroom->obj->counter, 12);
}

TEST_F(Mushroom, FacingRightItStaysWhereItIs) {
  Floor();
  FlyingShip(20, 20);
  auto* mushroom = Grzyb(100, 200, 0, 1);
  TickUntilState(*mushroom->obj, kFlying);
  int y = mushroom->obj->y;
  Tick(50);
  EXPECT_EQ(mushroom->obj->y, y);
  EXPECT_EQ(mushroom->obj->state, kFlying);
}

// A range whose ends meet leaves only x 120, so it emerges there every round.
TEST_F(Mushroom, AnEmptyRangeKeepsItAtItsOnePlace) {
  Floor();
  FlyingShip(20, 20);
  auto* mushroom = Grzyb(120, 120);
  for (int round = 0; round < 3; ++round) {
    TickUntilState(*mushroom->obj, kEmerging);
    EXPECT_EQ(mushroom->obj->x, 120);
    Tick();
  }
}

// Six mushrooms of one screen, one of them with a range of its own: each pops out at least 8
// pixels away from where the others are, and never outside its range.
TEST_F(Mushroom, MushroomsOfOneScreenKeepApart) {
  Floor();
  FlyingShip(20, 20);
  std::vector<OJCGrzyb*> mushrooms;
  // Five mushrooms with 0 and 0 take the default range 50 to 270. The sixth's own range of 260 to
  // 300 partly overlaps it.
  for (int i = 0; i < 5; ++i) mushrooms.push_back(Grzyb(0, 0, 7));
  mushrooms.push_back(Grzyb(260, 300, 7));
  int placements = 0;
  for (int tick = 0; tick < 1500; ++tick) {
    Tick();
    for (OJCGrzyb* mushroom : mushrooms) {
      // A counter of 0 in the emerging state marks the tick a placement was just made, so each
      // placement is checked once.
      if (mushroom->obj->state != kEmerging || mushroom->obj->counter != 0) continue;
      ++placements;
      EXPECT_GE(mushroom->obj->x, mushroom->minX);
      EXPECT_LE(mushroom->obj->x, mushroom->maxX);
    }
    // Every pair of used entries must stand at least 8 apart on every tick, not only at
    // placements.
    for (const MushroomEntry& a : Mushrooms().entries)
      for (const MushroomEntry& b : Mushrooms().entries)
        if (&a != &b && a.used != 0 && b.used != 0) {
          ASSERT_GE(std::abs(a.x - b.x), 8) << "tick " << tick;
        }
  }
  // More than 60 placements show the spacing was tested many times over.
  EXPECT_GT(placements, 60);
}

TEST_F(Mushroom, TheTableHoldsTwentyOneAndForgetsOtherScreens) {
  Floor();
  FlyingShip(20, 20);
  std::vector<OJCGrzyb*> mushrooms;
  // One more mushroom than the table's 21 entries.
  for (int i = 0; i < 22; ++i) mushrooms.push_back(Grzyb(0, 0, 7));
  Tick(40);
  EXPECT_EQ(UsedEntries(), 21) << "the twenty-second is left out";
  // All 22 leave waiting, though only 21 hold entries.
  for (OJCGrzyb* mushroom : mushrooms) EXPECT_NE(mushroom->obj->state, kWaiting);
  Location* next = NewLocation(0, 1);
  theWorld->locations[0][1] = next;
  theWorld->Enter(0, 1);
  // After the switch to another screen, tidying empties the table and sets lastUsed to -1.
  TidyMushrooms();
  EXPECT_EQ(UsedEntries(), 0);
  EXPECT_EQ(Mushrooms().lastUsed, -1);
}

}  // namespace

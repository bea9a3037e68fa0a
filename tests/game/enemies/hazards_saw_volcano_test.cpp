// The big saw's sweep and sound, and the volcano backdrop.
#include <algorithm>

#include "hazards_test_support.h"

namespace {

// The hazard world is used unchanged.
class BigSaw : public hazard_test::HazardWorld {};

// The blade sweeps between its limits at the speed of its grade; facing 1 draws it back first.
TEST_F(BigSaw, SweepsBetweenTheLimitsOfItsVariant) {
  struct Case {
    int difficulty, variant, facing;
    int speed, leftmost, rightmost;
  } cases[] = {{0, 0, 1, 2, -116, 26}, {3, 0, 0, 2, -116, 26}, {5, 0, 1, 3, -117, 27},
               {8, 0, 1, 4, -116, 28}, {-1, 1, 1, 4, -40, 28},  {0, 1, 0, 2, -38, 26}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* saw = Enemy<OFCPilaBig>("OFCPilaBig", 0, 100, c.difficulty, c.facing, c.variant);
    EXPECT_EQ(saw->speed, c.speed) << c.difficulty;
    EXPECT_EQ(saw->obj->sprite, SpriteId("sprPilaBig"));
    Tick();
    // From x 0 the first tick moves one step of the speed: left when facing 1, right otherwise.
    EXPECT_EQ(saw->obj->x, c.facing == 1 ? -c.speed : c.speed) << "facing 1 moves left";
    // Both limits start at the starting x 0, and 600 ticks cover several full sweeps.
    int leftmost = 0, rightmost = 0;
    for (int i = 0; i < 600; ++i) {
      Tick();
      leftmost = std::min(leftmost, saw->obj->x);
      rightmost = std::max(rightmost, saw->obj->x);
    }
    EXPECT_EQ(leftmost, c.leftmost) << c.difficulty << " variant " << c.variant;
    EXPECT_EQ(rightmost, c.rightmost) << c.difficulty << " variant " << c.variant;
    EXPECT_EQ(saw->obj->y, 100);
    Discard(saw);
  }
}

TEST_F(BigSaw, SpinsTakesNoDamageAndStaysWhenThePlayerComesBack) {
  FlyingShip(20, 20);
  auto* saw = Enemy<OFCPilaBig>("OFCPilaBig", 0, 100, 0, 1);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    Tick();
    frames.push_back(saw->obj->frame);
  }
  // After the first tick each frame holds two ticks.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  // A 400-point hit is never read, and the saw stays alive and in use through ComeBack.
  saw->obj->hitState = 400;
  ComeBack();
  Tick();
  EXPECT_NE(saw->alive, 0);
  EXPECT_EQ(saw->obj->hitState, 400);
  EXPECT_TRUE(saw->obj->InUse());
}

TEST_F(BigSaw, ItsWhineGoesOnUntilThePlayerLeaves) {
  FlyingShip(20, 20);
  Enemy<OFCPilaBig>("OFCPilaBig", 0, 100, 0, 1);
  Tick();
  EXPECT_TRUE(Playing("pila_big"));
  // Silencing everything by hand only lasts until the saw's next update plays its sound again.
  Sounds::stop_all();
  Tick();
  EXPECT_TRUE(Playing("pila_big")) << "started again at every update";
  Location* next = NewLocation(0, 1);
  theWorld->locations[0][1] = next;
  theWorld->Enter(0, 1);
  EXPECT_FALSE(Playing("pila_big"));
  Tick(3);
  EXPECT_FALSE(Playing("pila_big")) << "the saw sleeps on the screen left behind";
}

class Volcano : public hazard_test::HazardWorld {};

TEST_F(Volcano, StandsInTheBottomLeftCornerWhereverTheLinePutsIt) {
  // The line places it at (150, 40) with grade 5, facing 1 and fifth number 3. It still stands at
  // (0, 200) in state 0 with value 1 and energy 3.
  auto* volcano = Enemy<OCWulkan>("OCWulkan", 150, 40, 5, 1, 3, 0);
  EXPECT_EQ(volcano->obj->x, 0);
  EXPECT_EQ(volcano->obj->y, 200);
  EXPECT_EQ(volcano->obj->sprite, SpriteId("sprWulkan"));
  EXPECT_EQ(volcano->obj->state, 0);
  EXPECT_EQ(volcano->obj->value, 1);
  EXPECT_EQ(volcano->energy, 3);
}

// Three points use up its energy; it does not die, later hits stay unread, and it neither
// moves nor animates.
TEST_F(Volcano, SoaksUpHitsAndStays) {
  FlyingShip(20, 20);
  auto* volcano = Enemy<OCWulkan>("OCWulkan", 0, 200);
  // Two points take its energy from 3 to 1, and four more stop it at 0.
  volcano->obj->hitState = 2;
  Tick();
  EXPECT_EQ(volcano->energy, 1);
  EXPECT_EQ(volcano->obj->hitState, 0);
  volcano->obj->hitState = 4;
  Tick();
  EXPECT_EQ(volcano->energy, 0);
  // With energy spent, the 7 points stay unread for 50 ticks while it stays alive and unmoved.
  volcano->obj->hitState = 7;
  Tick(50);
  EXPECT_EQ(volcano->obj->hitState, 7);
  EXPECT_NE(volcano->alive, 0);
  EXPECT_EQ(volcano->obj->Kind(), 0) << "no burst";
  EXPECT_EQ(std::tuple(volcano->obj->x, volcano->obj->y, volcano->obj->frame), std::tuple(0, 200, 0));
  EXPECT_EQ(CountShots("sprWybuchBig"), 0);
}

TEST_F(Volcano, ComingBackSetsItsMarkAgain) {
  FlyingShip(20, 20);
  auto* volcano = Enemy<OCWulkan>("OCWulkan", 0, 200);
  // A cleared value stays 0 through a tick, and only ComeBack sets it back to 1.
  volcano->obj->value = 0;
  Tick();
  EXPECT_EQ(volcano->obj->value, 0);
  ComeBack();
  Tick();
  EXPECT_EQ(volcano->obj->value, 1);
}

}  // namespace

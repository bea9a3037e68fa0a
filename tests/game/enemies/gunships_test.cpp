// The barrel ship and the saucer: grades, the shot ahead every 16 ticks, the turn.
#include "ships_test_support.h"

namespace {

// The ship world is used as it stands.
class Gunships : public ships_test::ShipsWorld {};

TEST_F(Gunships, TakeTheirValuesFromTheGrade) {
  struct Case {
    int difficulty;
    int speed, energy, animDelay;
  } cases[] = {{0, 2, 4, 1}, {3, 2, 6, 1}, {6, 3, 8, -2}, {7, 6, 10, -3}, {-1, 6, 10, -3}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* barrel = Enemy<OFCStatekLufa>("OFCStatekLufa", 160, 100, c.difficulty);
    auto* saucer = Enemy<OOCStatekUfo>("OOCStatekUfo", 160, 150, c.difficulty);
    for (auto [speed, energy, delay] : {std::tuple{barrel->speed, barrel->energy, barrel->animDelay},
                                        std::tuple{saucer->speed, saucer->energy, saucer->animDelay}}) {
      EXPECT_EQ(speed, c.speed) << c.difficulty;
      EXPECT_EQ(energy, c.energy) << c.difficulty;
      EXPECT_EQ(delay, c.animDelay) << c.difficulty;
    }
    EXPECT_EQ(barrel->obj->sprite, SpriteId("sprStatekLufa"));
    EXPECT_EQ(barrel->obj->state, kEnemyActive);
    Discard(barrel);
    Discard(saucer);
  }
}

TEST_F(Gunships, ShootAheadEverySixteenTicksWhateverThePlayerDoes) {
  FlyingShip(20, 20);
  // The player stays at (20, 20) throughout, so the steady 16-tick rhythm shows the firing ignores
  // him.
  auto* barrel = Enemy<OFCStatekLufa>("OFCStatekLufa", 160, 100, 0, kFacingLeft);
  std::vector<int> shotTicks;
  int before = 0;
  for (int tick = 1; tick <= 48; ++tick) {
    Tick();
    int now = CountShots("sprPociskLufa");
    if (now > before) shotTicks.push_back(tick);
    before = now;
  }
  EXPECT_EQ(shotTicks, (std::vector<int>{16, 32, 48}));
  // After the third shot on tick 48 the counter is back at 0, ready for the next 16.
  EXPECT_EQ(barrel->fireCounter, 0);
}

TEST_F(Gunships, TheBarrelShipFiresFromItsNoseTheWayItFaces) {
  FlyingShip(20, 20);
  auto* barrel = Enemy<OFCStatekLufa>("OFCStatekLufa", 160, 100, 0, kFacingRight);
  // At 15, the next tick is the 16th of the cycle, so this single tick fires.
  barrel->fireCounter = 15;
  Tick();
  // The shot just made takes the newest slot, which lastAObj names.
  int slot = theWorld->lastAObj;
  AObj* shot = theWorld->current->aobjs[slot];
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->obj->counter, 0) << "angle: rightwards";
  EXPECT_EQ(shot->obj->y, 103) << "3 below the ship's middle";
  // A shot in a later slot than its firer makes its first step in the same object pass.
  int firstStep = slot > SlotOf(barrel) ? 7 : 0;
  EXPECT_EQ(shot->obj->x, 160 + 15 + firstStep) << "from 15 ahead of where the ship was";
}

TEST_F(Gunships, TheBarrelShipSwingsRoundBeforeItFlipsAndTheSaucerFlipsAtOnce) {
  FlyingShip(20, 20);
  // Both ships start at x 61 facing left and begin turning on the first tick.
  auto* barrel = Enemy<OFCStatekLufa>("OFCStatekLufa", 61, 100, 0, kFacingLeft);
  auto* saucer = Enemy<OOCStatekUfo>("OOCStatekUfo", 61, 150, 0, kFacingLeft);
  Tick();
  EXPECT_EQ(barrel->obj->state, kEnemyTurning);
  EXPECT_EQ(saucer->obj->state, kEnemyTurning);
  Tick();
  EXPECT_EQ(saucer->obj->drawFlags, kFacingRight);
  EXPECT_EQ(saucer->obj->state, kEnemyActive);
  EXPECT_EQ(barrel->obj->drawFlags, kFacingLeft) << "still swinging its barrel";
  // The bound of 30 keeps a barrel that never finishes from hanging the test. Its turn must end on
  // frame 6 facing right.
  for (int i = 0; i < 30 && barrel->obj->state == kEnemyTurning; ++i) Tick();
  EXPECT_EQ(barrel->obj->drawFlags, kFacingRight);
  EXPECT_EQ(barrel->obj->frame, 6);
}

}  // namespace

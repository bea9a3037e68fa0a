// The rock gate and the drill gate: their strokes, the damage that wears them down, their sounds.
#include "hazards_test_support.h"

namespace {

// The hazard world is used unchanged.
class Gates : public hazard_test::HazardWorld {};

// facing picks the stroke's direction, and after the turn drawFlags must hold 1 - facing. value
// only matters for the drill gate.
struct StrokeCase {
  int variant, facing, value, startY;
  int turnY;  // where the gate stands when it asks to turn
};

TEST_F(Gates, TheRockGateTurnsAtTheEndsOfItsStroke) {
  // Variant 1 of the rock gate rises 10 higher than variant 0 (48 against 58). Going down, both
  // turn at 136 or 137, one below from a start one lower.
  const StrokeCase cases[] = {
      {0, kStrokeUp, 0, 100, 58},  {1, kStrokeUp, 0, 100, 48}, {0, kStrokeDown, 0, 100, 136},
      {1, kStrokeDown, 0, 101, 137},
  };
  FlyingShip(20, 20);
  for (const StrokeCase& c : cases) {
    auto* gate = Enemy<OPCZaporaSkala>("OPCZaporaSkala", 160, c.startY, 3, c.facing, c.variant);
    EXPECT_EQ(gate->obj->sprite, SpriteId("sprZaporaSkala"));
    // This stops on the tick the gate asks to turn. The next tick must find it active again,
    // heading back.
    TickUntilState(*gate->obj, kEnemyTurning);
    EXPECT_EQ(gate->obj->y, c.turnY) << "variant " << c.variant << " facing " << c.facing;
    Tick();
    EXPECT_EQ(gate->obj->state, kEnemyActive);
    EXPECT_EQ(gate->obj->drawFlags, 1 - c.facing) << "the stroke goes back";
    // At grade 3 the rock gate moves 2 pixels a tick.
    EXPECT_FLOAT_EQ(gate->speed, 2.0f);
    Discard(gate);
  }
}

TEST_F(Gates, TheDrillGateTakesItsSpriteFromVariantAndFifthNumber) {
  struct Case {
    int variant, value;
    const char* sprite;
  } cases[] = {{0, 0, "sprZaporaSwiderDN"}, {0, 1, "sprZaporaSwiderDN2"}, {1, 0, "sprZaporaSwiderUP"},
               {1, 7, "sprZaporaSwiderUP2"}};
  for (const Case& c : cases) {
    auto* drill = Enemy<OPCZaporaSwider>("OPCZaporaSwider", 160, 200, 0, 0, c.variant, c.value);
    EXPECT_EQ(drill->obj->sprite, SpriteId(c.sprite)) << c.sprite;
    EXPECT_EQ(drill->variant, c.variant);
    EXPECT_EQ(drill->obj->counter, 0);
    Discard(drill);
  }
}

TEST_F(Gates, TheDrillGateTurnsAtTheEndsOfItsStroke) {
  const StrokeCase cases[] = {
      {0, kStrokeUp, 0, 200, 178},  {0, kStrokeDown, 0, 200, 214}, {1, kStrokeUp, 0, 0, -18},
      {1, kStrokeDown, 0, 0, 16},   {1, kStrokeDown, 1, 0, 28},
  };
  FlyingShip(20, 20);
  for (const StrokeCase& c : cases) {
    auto* drill = Enemy<OPCZaporaSwider>("OPCZaporaSwider", 160, c.startY, 0, c.facing, c.variant, c.value);
    TickUntilState(*drill->obj, kEnemyTurning);
    EXPECT_EQ(drill->obj->y, c.turnY) << "variant " << c.variant << " facing " << c.facing << " value " << c.value;
    Tick();
    EXPECT_EQ(drill->obj->drawFlags, 1 - c.facing);
    Discard(drill);
  }
}

TEST_F(Gates, TheDrillTurnsAllTheTime) {
  auto* drill = Enemy<OPCZaporaSwider>("OPCZaporaSwider", 160, 200, 0, kStrokeUp);
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    Tick();
    frames.push_back(drill->obj->frame);
  }
  // The first tick still shows frame 0. After that each frame holds two ticks, and the count wraps
  // from 3 to 0.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
}

// 99 points of damage in all leave a gate going; the next point wears it down and it sinks to
// rest, its machinery silent.
TEST_F(Gates, NinetyNinePointsKeepAGateGoingAndTheHundredthLetsItSink) {
  struct Case {
    const char* tag;
    int variant, startY;
    const char* sound;
    int restY;
  } cases[] = {{"OPCZaporaSkala", 0, 80, "kamienie", 136},
               {"OPCZaporaSwider", 0, 190, "kamienne_wiertla", 214},
               {"OPCZaporaSwider", 1, -10, "kamienne_wiertla", 16}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    // The gates take no hit through any other path, so hitState adds up: 99 here plus 1 below is
    // exactly 100.
    AObj* gate = Enemy<AObj>(c.tag, 160, c.startY, 0, kStrokeUp, c.variant);
    gate->obj->hitState = 99;
    Tick();
    EXPECT_EQ(gate->obj->state, kEnemyActive) << c.tag;
    EXPECT_TRUE(Playing(c.sound)) << c.tag;
    EXPECT_EQ(gate->obj->hitState, 99) << "never cleared";
    gate->obj->hitState += 1;
    Tick();
    EXPECT_EQ(gate->obj->state, kGateDestroyed) << c.tag;
    EXPECT_FALSE(Playing(c.sound)) << c.tag;
    // 200 ticks are enough for each gate to sink all the way to its resting y.
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_EQ(gate->obj->y, c.restY) << c.tag << " variant " << c.variant;
    EXPECT_EQ(gate->obj->state, kGateDestroyed);
    EXPECT_FALSE(Playing(c.sound)) << "a worn-down gate stays silent: " << c.tag << " " << c.variant;
    EXPECT_NE(gate->alive, 0) << "it stays as a wreck";
    Discard(gate);
  }
}

TEST_F(Gates, TheirSoundsStopWhenThePlayerLeavesTheScreen) {
  FlyingShip(20, 20);
  Enemy<OPCZaporaSkala>("OPCZaporaSkala", 100, 100, 0, kStrokeUp);
  Enemy<OPCZaporaSwider>("OPCZaporaSwider", 200, 200, 0, kStrokeUp);
  Tick();
  ASSERT_TRUE(Playing("kamienie"));
  ASSERT_TRUE(Playing("kamienne_wiertla"));
  // The new location is put into the grid before Enter, so the game has a screen to switch to.
  Location* next = NewLocation(0, 1);
  theWorld->locations[0][1] = next;
  theWorld->Enter(0, 1);
  EXPECT_FALSE(Playing("kamienie"));
  EXPECT_FALSE(Playing("kamienne_wiertla"));
}

TEST_F(Gates, AGateOnAScreenEnteredAgainCarriesOn) {
  FlyingShip(20, 20);
  auto* gate = Enemy<OPCZaporaSkala>("OPCZaporaSkala", 100, 100, 0, kStrokeUp);
  ComeBack();
  // At grade 0 the rock gate moves 2 a tick, so one tick upward from 100 lands on 98.
  Tick();
  EXPECT_NE(gate->alive, 0);
  EXPECT_EQ(gate->obj->y, 98);
}

}  // namespace

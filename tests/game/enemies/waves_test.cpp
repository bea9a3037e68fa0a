// The ships that do not patrol: the spinning tops, the asteroid and its fragments, the ball, the
// wave maker and its incoming ships.
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/waves/wave_ships.h"
#include "enemy_test_support.h"

namespace {

// Fixture for the non-patrolling enemies: the shared enemy world plus the sprites these ships draw
// with, a fresh shared ball-speed record for each test, and a count of living ships by type.
class Waves : public enemy_test::EnemyWorld {
 protected:
  // The six sprites these enemies ask for, given to the base world in the form its support code
  // takes; the incoming ship's test looks its sprite up by name through SpriteId.
  std::vector<enemy_test::EnemySprite> MoreSprites() const override {
    return {{"sprStatekBaczek1", 18, 12, 8, "CSA"}, {"sprStatekABaczek1", 20, 12, 8, "CSA"},
            {"sprAsteroid", 4, 12, 12, "CSA"},      {"sprAsteroid2", 4, 6, 6, "CSA"},
            {"sprStatekKula", 4, 10, 10, "CSA"},    {"sprStatekNadlatywacz22", 4, 12, 6, "CSA"}};
  }
  void SetUp() override {
    EnemyWorld::SetUp();
    // ballSpeeds is shared by every ball, and the first ball updated fills it, so it is reset
    // here; otherwise one test's speeds would carry into the next.
    ballSpeeds = BallSpeeds{};
  }
  // Counts the objects of the current location that are non-null, have alive set and match the tag
  // by type. Only the two tags NewTagOf knows can give a count above zero for a real ship type.
  int Living(const char* tag) {
    int found = 0;
    for (AObj* b : theWorld->current->aobjs)
      if (b != nullptr && b->alive != 0 && NewTagOf(b) == tag) ++found;
    return found;
  }
  // Matches by dynamic type, so subclasses count too; any other type gives the empty string.
  static std::string NewTagOf(AObj* b) {
    if (dynamic_cast<OCStatekNadlatywacz*>(b)) return "OCStatekNadlatywacz";
    if (dynamic_cast<OPCStatekAsteroid2*>(b)) return "OPCStatekAsteroid2";
    return "";
  }
};

TEST_F(Waves, TheEllipseIsFlattenedAroundTheMiddleOfTheScreen) {
  Obj obj;
  // Degrees are turned into radians with 1/57, so the quarter points lie a little off the axes.
  const std::tuple<int, int, int> cases[] = {{0, 160, 156}, {90, 239, 99}, {180, 158, 44}, {270, 80, 101}};
  for (auto [phase, x, y] : cases) {
    PlaceOnEllipse(obj, 160, 100, 80, phase);
    EXPECT_EQ(obj.x, x) << phase;
    EXPECT_EQ(obj.y, y) << phase;
  }
}

TEST_F(Waves, ASpinningTopShootsByItsDifficultyOrItsMode) {
  struct Case {
    int difficulty, mode;
    int energy, speed, shooter;
  } cases[] = {{0, 0, 3, 2, 0}, {2, 0, 4, 2, 0}, {2, 1, 4, 2, 1}, {1, 0, 6, 3, 1}, {7, 0, 6, 3, 1}, {-1, 0, 6, 3, 1}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* top = Enemy<OFCStatekBaczek>("OFCStatekBaczek", 0, 0, c.difficulty, 0, 90, c.mode);
    EXPECT_EQ(top->energy, c.energy) << c.difficulty;
    EXPECT_EQ(top->speed, c.speed) << c.difficulty;
    EXPECT_EQ(top->mode, c.shooter) << c.difficulty;
    EXPECT_EQ(top->obj->frame, 0) << "phase 90 starts facing its gun left";
    EXPECT_NEAR(top->obj->x, 239, 1) << "placed on the ellipse at once";
    // Removed so that each case's top cannot act on the next case.
    Discard(top);
  }
  // The other top type differs: 7 energy and no gun at difficulty 2, but a gun at difficulty 3.
  auto* second = Enemy<OOCStatekBaczek>("OOCStatekBaczek", 0, 0, 2, 0, 0, 0);
  EXPECT_EQ(second->energy, 7);
  EXPECT_EQ(second->mode, 0);
  EXPECT_EQ(Enemy<OOCStatekBaczek>("OOCStatekBaczek", 0, 0, 3)->mode, 1);
}

TEST_F(Waves, AShootingTopFiresSidewaysAsItSpins) {
  FlyingShip(20, 20);
  auto* top = Enemy<OFCStatekBaczek>("OFCStatekBaczek", 0, 0, 1, 0, 0, 0);
  int shots = 0;
  // Counts the ticks on which new barrel shots appeared, not the shots themselves, so two shots on
  // one tick count once.
  for (int i = 0; i < 200; ++i) {
    int before = CountShots("sprPociskLufa");
    Tick();
    if (CountShots("sprPociskLufa") > before) ++shots;
  }
  EXPECT_GT(shots, 2);
  // The fire counter must stay within 21 after 200 ticks of firing.
  EXPECT_EQ(top->fireCounter <= 21, true);
}

TEST_F(Waves, TheAsteroidWaitsSixteenTicksThenSplitsWhenThePlayerLinesUpDiagonally) {
  // The ship sits on the asteroid's diagonal from the start.
  PlayerShip* ship = FlyingShip(20, 20);
  auto* asteroid = Enemy<OPCStatekAsteroid>("OPCStatekAsteroid", 0, 0, 0, 0, 0, 0);
  for (int tick = 0; tick < 16; ++tick) {
    // The ship is put back each tick because the asteroid moves, which keeps the exact 60-pixel
    // diagonal offset.
    ship->obj->x = asteroid->obj->x - 60;
    ship->obj->y = asteroid->obj->y - 60;
    Tick();
    ASSERT_EQ(asteroid->obj->state, kEnemyActive) << "no split during the warm-up, tick " << tick;
  }
  // Up to 60 more ticks, stopping at the first tick the asteroid leaves the active state.
  for (int tick = 0; tick < 60 && asteroid->obj->state == kEnemyActive; ++tick) {
    ship->obj->x = asteroid->obj->x - 60;
    ship->obj->y = asteroid->obj->y - 60;
    Tick();
  }
  EXPECT_EQ(asteroid->obj->state, kEnemyDying);
  EXPECT_EQ(Living("OPCStatekAsteroid2"), 4);
}

TEST_F(Waves, AnAsteroidThatStaysPutStillSplitsWhenShotDown) {
  FlyingShip(20, 20);
  // Last argument 1: after 30 ticks it is still at x 160, so it has not moved.
  auto* asteroid = Enemy<OPCStatekAsteroid>("OPCStatekAsteroid", 0, 0, 0, 0, 0, 1);
  Tick(30);
  EXPECT_EQ(asteroid->obj->x, 160);
  EXPECT_EQ(asteroid->obj->state, kEnemyActive);
  // A non-zero hitState stands for a hit; a single tick then turns it into four fragments as in
  // the diagonal case.
  asteroid->obj->hitState = 5;
  Tick();
  EXPECT_EQ(asteroid->obj->state, kEnemyDying);
  EXPECT_EQ(Living("OPCStatekAsteroid2"), 4);
}

TEST_F(Waves, FragmentsFlyDiagonallyAndAnUpwardOneMayStayAboveTheScreenForTwelveTicks) {
  FlyingShip(300, 180);
  // The last field picks the direction: 1 for the fragment at y 20 that flies up, 3 for the one at
  // (100, 100) that flies down.
  auto* up = static_cast<OPCStatekAsteroid2*>(SpawnByTag("OPCStatekAsteroid2", Child(kActionPlane, 160, 20, nullptr, 0, 1)));
  auto* down = static_cast<OPCStatekAsteroid2*>(SpawnByTag("OPCStatekAsteroid2", Child(kActionPlane, 100, 100, nullptr, 0, 3)));
  Tick();
  // After one tick the down fragment moved from (100, 100) to (106, 106): 6 pixels on each axis.
  EXPECT_EQ(down->obj->x, 106);
  EXPECT_EQ(down->obj->y, 106);
  int ticks = 1;
  // Ticks until the up fragment is hit or stops being active, capped at 40; the count starts at 1
  // for the tick already run.
  while (up->obj->hitState == 0 && up->obj->state == kEnemyActive && ticks < 40) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 13) << "above y -5 from its fifth tick, destroyed only after its twelfth";
}

TEST_F(Waves, EveryBallTakesItsSpeedsFromTheFirstBallUpdated) {
  PlayerShip* ship = FlyingShip(20, 20);
  auto* slow = Enemy<OJCStatekKula>("OJCStatekKula", 200, 120, 0);
  auto* fast = Enemy<OJCStatekKula>("OJCStatekKula", 250, 120, 7);
  Tick();
  // After one tick the shared speeds are base 2 and top 5; the later expectation shows these come
  // from the ball made first.
  EXPECT_FLOAT_EQ(ballSpeeds.base, 2.0f);
  EXPECT_FLOAT_EQ(ballSpeeds.top, 5.0f);
  for (int i = 0; i < 80; ++i) {
    // Keeping the ship off every ball's row stops any ball from rushing, so only the circuit speed
    // is measured.
    ship->obj->y = 20;  // never level with a ball
    Tick();
  }
  EXPECT_FLOAT_EQ(fast->speed, 2.0f) << "the fast ball slows to the first ball's base speed on its circuit";
  (void)slow;
}

TEST_F(Waves, TheBallRushesWhenThePlayerIsLevelWithIt) {
  PlayerShip* ship = FlyingShip(60, 20);
  auto* ball = Enemy<OJCStatekKula>("OJCStatekKula", 220, 120, 0);
  // A zero cooldown lets the ball rush on the very next tick.
  ball->cooldown = 0;
  // Three pixels below the ball still counts as level; the ship at x 60 is left of the ball at x
  // 220.
  ship->obj->y = ball->obj->y + 3;
  Tick();
  EXPECT_EQ(ball->obj->state, 2) << "rushing left";
  int x = ball->obj->x;
  Tick(3);
  // More than 6 pixels in 3 ticks is faster than the base speed of 2.
  EXPECT_LT(ball->obj->x, x - 6);
}

TEST_F(Waves, TheMakerSendsAWaveOfThreeThenSingleShipsWhileThePlayerIsOnTheFarSide) {
  PlayerShip* ship = FlyingShip(40, 100);
  auto* maker = Enemy<OCNadlatywaczMaker>("OCNadlatywaczMaker", 100, 100, 0);
  // Grade 0 gives an interval of 26 ticks.
  EXPECT_EQ(maker->interval, 26);
  EXPECT_EQ(maker->obj->x, 2000) << "never seen";
  Tick();
  EXPECT_EQ(maker->obj->drawFlags, kFacingRight) << "the player is left of x 291: ships come from the right";
  EXPECT_EQ(Living("OCStatekNadlatywacz"), 4) << "the wave of three and the first single ship";
  Tick(25);
  EXPECT_EQ(Living("OCStatekNadlatywacz"), 4);
  Tick();
  EXPECT_EQ(Living("OCStatekNadlatywacz"), 5) << "another every 26 ticks at grade 0";
  ship->obj->x = 280;  // no longer on the far side
  int before = Living("OCStatekNadlatywacz");
  Tick(26);
  // At most, not equal: ships already sent may fly off and vanish during these 26 ticks, so the
  // count can also drop.
  EXPECT_LE(Living("OCStatekNadlatywacz"), before);
}

TEST_F(Waves, ReEnteringRemovesTheShipsLeftThereAndAFreshWaveSurvivesThatPass) {
  FlyingShip(40, 100);
  Enemy<OCNadlatywaczMaker>("OCNadlatywaczMaker", 100, 100, 0);
  Tick(30);
  ASSERT_GT(Living("OCStatekNadlatywacz"), 3);
  // Marking the location as entered again clears the ships that stayed there; the one tick after
  // it sends a new wave of three.
  theWorld->current->entered = 1;
  Tick();
  EXPECT_EQ(Living("OCStatekNadlatywacz"), 3) << "only the fresh wave";
}

TEST_F(Waves, IncomingShipsAccelerateAndAreGoneOncePastTheFarEdge) {
  FlyingShip(20, 20);
  auto* ship = static_cast<OCStatekNadlatywacz*>(
      SpawnByTag("OCStatekNadlatywacz", WithFields(Child(kActionPlane, 300, 150, nullptr, 0, kFacingRight), 0, 0, 0)));
  EXPECT_EQ(ship->obj->sprite, SpriteId("sprStatekNadlatywacz22")) << "the first listed of the five";
  Tick();
  // The first tick moves it 2 pixels.
  EXPECT_EQ(ship->obj->x, 298);
  int ticks = 1;
  int lastX = ship->obj->x;
  while (ship->alive != 0 && ticks < 200) {
    // lastX keeps the position before the final tick, the last one it had while alive.
    lastX = ship->obj->x;
    Tick();
    ++ticks;
  }
  EXPECT_LT(ticks, 80) << "it sped up to about 5 pixels a tick";
  EXPECT_LT(lastX, -50) << "and went only past the far edge";
}

}  // namespace

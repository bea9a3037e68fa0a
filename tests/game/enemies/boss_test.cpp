// The boss: its circle, the cannon that turns the shorter way and fires from its markers on two
// arcs, the cap on damage, the slow-down, and the death that ends the level.
#include "enemies/boss/boss.h"
#include "enemies/boss/boss_cannon.h"
#include "enemies/projectiles/enemy_shots.h"
#include "enemy_test_support.h"
#include "player/mission_objects.h"
#include "shell/front_end.h"
#include "world/geometry.h"

namespace {

// The ship's shade counter once the beam has faded it out completely.
constexpr int kShadeFull = 255;

class Boss : public enemy_test::EnemyWorld {
 protected:
  std::vector<enemy_test::EnemySprite> MoreSprites() const override {
    // The boss body with six frames, plus the cannon and its muzzle marker with a frame for each
    // ten degrees of aim.
    return {{"sprBoss", 6, 60, 40, "CSA"}, {"sprBossDzialko", kCannonFrames, 4, 4, ""},
            {"sprBossDzialkoOrigin", kCannonFrames, 2, 2, ""}};
  }
  void SetUp() override {
    EnemyWorld::SetUp();
    InstallMissionHooks();
    // The banner sprite the ending shows. The front end receives the level's outcome.
    PutSprite(SpriteId("sprMissionComplete"), player_test::CentredSprite(2, 320, 20));
    theFrontEnd = new FrontEnd;
  }
  void TearDown() override {
    delete theFrontEnd;
    theFrontEnd = nullptr;
    EnemyWorld::TearDown();
  }

  // A ship out of the boss's way that outlives its shells.
  PlayerShip* Ship(int x = 20, int y = 20) {
    PlayerShip* ship = FlyingShip(x, y);
    ship->hull = 1000000;
    return ship;
  }
  // Each boss starts at (160, 100), the middle of its circle, at the given phase.
  OFCBoss* MakeBoss(int phase = 0) { return Enemy<OFCBoss>("OFCBoss", 160, 100, 7, 0, phase); }

  int CountOnPlane(int plane, const char* sprite) {
    int found = 0;
    const Location& here = *theWorld->current;
    // Walks the plane's object list from its head through next until the index goes negative.
    for (int index = here.head[plane]; index >= 0; index = here.objs[index].next)
      found += here.objs[index].sprite == SpriteId(sprite);
    return found;
  }

  // Ticks until the boss's state is no longer `state` (at most `limit`); the ticks it took.
  int TicksIn(OFCBoss* boss, int state, int limit) {
    // If the state lasts past the limit, the limit is returned, so callers check the state
    // afterwards.
    int ticks = 0;
    while (boss->obj->state == state && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  // A boss brought down by one last hit.
  OFCBoss* FelledBoss() {
    OFCBoss* boss = MakeBoss();
    // Energy 1 and a hit of 1 bring it to zero in a single tick.
    boss->energy = 1;
    boss->obj->hitState = 1;
    Tick();
    EXPECT_EQ(boss->obj->state, kBossFalling);
    return boss;
  }
};

TEST_F(Boss, StartsWithItsValuesAFreeScrollingScreenAndACannonOverItsBody) {
  Ship();
  OFCBoss* boss = MakeBoss(84);
  // A fresh boss has 80 energy, a phase step of 6 per tick and radius 60.
  EXPECT_EQ(boss->energy, 80);
  EXPECT_EQ(boss->speed, 6);
  EXPECT_EQ(boss->radius, 60);
  EXPECT_EQ(boss->phase, 84);
  EXPECT_EQ(boss->obj->sprite, SpriteId("sprBoss"));
  EXPECT_EQ(boss->obj->state, kBossFighting);
  EXPECT_EQ(theWorld->current->freeScroll, 1);
  Obj* cannon = boss->Linked();
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->sprite, SpriteId("sprBossDzialko"));
  EXPECT_EQ(cannon->frame, 0);
  EXPECT_EQ(cannon->x, 160);
  EXPECT_EQ(cannon->y, 100);
  EXPECT_EQ(cannon->prev, boss->obj->index) << "drawn right after the body";
}

TEST_F(Boss, CirclesTheMiddleOnAFlattenedEllipseWithItsCannon) {
  struct Case {
    int startPhase;
    int phase;  // after one tick
    int x, y;
  } cases[] = {{-6, 0, 160, 142}, {0, 6, 166, 141}, {84, 90, 219, 99}, {174, 180, 159, 58},
               {264, 270, 100, 101}, {354, 0, 161, 141}};
  Ship();
  for (const Case& c : cases) {
    OFCBoss* boss = MakeBoss(c.startPhase);
    Tick();
    EXPECT_EQ(boss->phase, c.phase) << c.startPhase;
    EXPECT_EQ(boss->obj->x, c.x) << c.startPhase;
    EXPECT_EQ(boss->obj->y, c.y) << c.startPhase;
    EXPECT_EQ(boss->Linked()->x, c.x);
    EXPECT_EQ(boss->Linked()->y, c.y);
    // Removes the cannon and the boss so each case starts with a fresh one.
    KillObj(boss->Linked());
    Discard(boss);
  }
}

TEST_F(Boss, TheCannonFrameIsTheAimTurnedByHalfATurn) {
  struct Case {
    int angle, direction;
  } cases[] = {{180, 0}, {270, 90}, {0, 180}, {90, 270}, {179, 359}, {359, 179}};
  // The cannon direction is the angle plus 180, wrapped: 0 gives 180, 179 gives 359 and 359 gives
  // 179.
  for (const Case& c : cases) EXPECT_EQ(CannonDirection(c.angle), c.direction) << c.angle;
}

TEST_F(Boss, TheCannonTurnsTheShorterWayRound) {
  struct Case {
    int from;
    int direction;
    std::vector<int> frames;  // a new frame every second tick
  } cases[] = {
      {35, 15, {0, 1}},         // across the wrap, forwards
      {1, 355, {0, 35}},        // across the wrap, backwards
      {5, 100, {6, 7, 8}},      // straight up the frames
      {20, 150, {19, 18, 17}},  // straight down
      {30, 50, {31, 32}},       // 20 frames straight, 11 forwards over the wrap
  };
  for (const Case& c : cases) {
    Obj& cannon = Thing(160, 100, "sprBossDzialko");
    cannon.frame = c.from;
    std::vector<int> frames;
    // TurnCannon moves the frame by one only on every second call, so the frame is sampled after
    // each pair of calls.
    for (size_t i = 0; i < 2 * c.frames.size(); ++i) {
      TurnCannon(cannon, c.direction);
      if (i % 2 == 1) frames.push_back(cannon.frame);
    }
    EXPECT_EQ(frames, c.frames) << c.from << " towards " << c.direction;
  }
  Obj& cannon = Thing(160, 100, "sprBossDzialko");
  cannon.frame = 9;
  // With a direction of 95, frame 9 is already on target, so four calls leave it at 9.
  for (int i = 0; i < 4; ++i) TurnCannon(cannon, 95);
  EXPECT_EQ(cannon.frame, 9) << "on target it stays";
}

TEST_F(Boss, FiresOnlyOnItsTwoArcs) {
  struct Arc {
    int phase;
    bool fires;
  } arcs[] = {{0, false},  {50, false},  {100, false}, {101, true},  {150, true}, {199, true},
              {200, false}, {230, false}, {270, false}, {271, true}, {359, true}};
  // The table shows InFiringArc true for phases 101 to 199 and 271 to 359; 100, 200 and 270 do not
  // fire.
  for (const Arc& arc : arcs) EXPECT_EQ(InFiringArc(arc.phase), arc.fires) << arc.phase;
  Ship(20, 20);
  OFCBoss* boss = MakeBoss(0);
  std::vector<int> firedAt, firedTicks;
  // At 6 per tick, 240 ticks carry the boss round the circle four times, so both arcs come up. A
  // fireCounter of 0 after a tick marks a shot during it.
  for (int tick = 0; tick < 240; ++tick) {
    int phase = boss->phase;
    Tick();
    if (boss->fireCounter != 0) continue;
    firedAt.push_back(phase);
    firedTicks.push_back(tick);
  }
  ASSERT_FALSE(firedAt.empty());
  bool first = false, second = false;
  for (int phase : firedAt) {
    EXPECT_TRUE(InFiringArc(phase)) << "fired at phase " << phase;
    first |= phase > 100 && phase < 200;
    second |= phase > 270;
  }
  EXPECT_TRUE(first && second) << "both arcs fire";
  // Consecutive shots must be at least 9 ticks apart.
  for (size_t i = 1; i < firedTicks.size(); ++i) EXPECT_GE(firedTicks[i] - firedTicks[i - 1], 9) << "nine ticks apart at least";
}

TEST_F(Boss, FiresAShellAtThePlayerWhenTheCannonIsOnTarget) {
  PlayerShip* ship = Ship(300, 20);
  // Phase 114 lies inside the first arc. Setting the frame to CannonDirection(angle) / 10 points
  // the cannon at the ship.
  OFCBoss* boss = MakeBoss(114);
  Obj* cannon = boss->Linked();
  int angle = AngleOf(cannon->x, cannon->y, ship->obj->x, ship->obj->y);
  cannon->frame = CannonDirection(angle) / 10;
  // A counter of 7 is still short after this tick. The next tick fires and resets it to 0.
  boss->fireCounter = 7;
  Tick();
  EXPECT_EQ(CountShots("sprBossPocisk"), 0) << "eight ticks since the last shot are not enough";
  // The aim is worked out again because the boss, and the cannon with it, moved during the tick.
  angle = AngleOf(cannon->x, cannon->y, ship->obj->x, ship->obj->y);
  cannon->frame = CannonDirection(angle) / 10;
  Tick();
  ASSERT_EQ(CountShots("sprBossPocisk"), 1);
  EXPECT_EQ(boss->fireCounter, 0);
  AObj* shell = theWorld->current->aobjs[theWorld->lastAObj];
  ASSERT_NE(dynamic_cast<OFCPociskDzialko*>(shell), nullptr);
  // The shell keeps its aim angle in counter and flies at speed 7.
  EXPECT_EQ(shell->obj->counter, angle);
  EXPECT_EQ(dynamic_cast<OFCPociskDzialko*>(shell)->speed, 7);
}

TEST_F(Boss, TheShellLeavesFromTheMarkedMuzzleOfEachFrame) {
  // Gun frame f: originX 20 + f, originY 5; marker: originX -7, originY2 11 + f. The 99s are
  // values the muzzle must not read.
  std::vector<FrameOffsets> gun, marker;
  // The muzzle is x = boss x + gun originX - marker originX, giving 150 + (20 + f) + 7 = 177 + f,
  // and y = boss y - gun originY - marker originY2, giving 90 - 5 - (11 + f) = 74 - f. For f = 9
  // that is (186, 65).
  for (int f = 0; f < kCannonFrames; ++f) {
    gun.push_back({20 + f, 5, 99});
    marker.push_back({-7, 99, 11 + f});
  }
  PutOffsets("sprBossDzialko", gun);
  PutOffsets("sprBossDzialkoOrigin", marker);
  Obj& boss = Thing(150, 90, "sprBoss");
  Obj& cannon = Thing(150, 90, "sprBossDzialko");
  for (int f : {0, 9, 18, 27, 35}) {
    cannon.frame = f;
    MuzzlePoint muzzle = CannonMuzzle(boss, cannon);
    EXPECT_EQ(muzzle.x, 150 + 27 + f) << f;
    EXPECT_EQ(muzzle.y, 90 - 16 - f) << f;
    // FireCannon puts the shell at that muzzle with the given angle in its counter.
    FireCannon(boss, cannon, 10 * f);
    AObj* shell = theWorld->current->aobjs[theWorld->lastAObj];
    EXPECT_EQ(shell->obj->x, muzzle.x);
    EXPECT_EQ(shell->obj->y, muzzle.y);
    EXPECT_EQ(shell->obj->counter, 10 * f) << "the aim angle";
    EXPECT_EQ(shell->obj->sprite, SpriteId("sprBossPocisk"));
  }
}

TEST_F(Boss, LosesAtMostTwoEnergyATick) {
  Ship();
  OFCBoss* boss = MakeBoss();
  // A hit of 101 costs only 2, leaving 78, and the hit is cleared.
  boss->obj->hitState = 101;  // a bomb
  Tick();
  EXPECT_EQ(boss->energy, 78);
  EXPECT_EQ(boss->obj->hitState, 0);
  int ticks = 1;
  // Hits of 25 each tick still cost only 2 each, so the remaining 78 last 39 more ticks, 40 with
  // the first.
  while (boss->energy > 0 && ticks < 100) {
    boss->obj->hitState = 25;
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 40) << "forty ticks of hits at the least";
  EXPECT_EQ(boss->obj->state, kBossFalling);
}

TEST_F(Boss, SlowsDownOnlyWhenItsEnergyPassesThroughFour) {
  struct Case {
    int energy, hit;
    int speedAfter;
  } cases[] = {{6, 2, 4}, {5, 1, 4}, {5, 9, 6}, {5, 2, 6}, {8, 2, 6}, {4, 0, 6}};
  Ship();
  for (const Case& c : cases) {
    OFCBoss* boss = MakeBoss();
    boss->energy = c.energy;
    boss->obj->hitState = c.hit;
    Tick();
    EXPECT_EQ(boss->speed, c.speedAfter) << c.energy << " hit by " << c.hit;
    // The next tick's phase step shows the new speed is in use.
    int phase = boss->phase;
    Tick();
    EXPECT_EQ(boss->phase, phase + c.speedAfter) << "the circle follows";
    KillObj(boss->Linked());
    Discard(boss);
  }
}

TEST_F(Boss, OpensAndClosesItsMouthEveryFewSeconds) {
  Ship();
  OFCBoss* boss = MakeBoss();
  std::vector<int> opened;  // ticks at which the mouth left frame 0
  int last = 0;
  for (int tick = 1; tick <= 200; ++tick) {
    Tick();
    // An opening is a tick where the frame goes from 0 to above 0. The frame never exceeds 5, the
    // last of the body's six.
    if (last == 0 && boss->obj->frame > 0) opened.push_back(tick);
    EXPECT_LE(boss->obj->frame, 5);
    last = boss->obj->frame;
  }
  ASSERT_GE(opened.size(), 2u);
  EXPECT_GT(opened[0], 35) << "closed for its first 35 ticks";
  EXPECT_GT(opened[1] - opened[0], 35 + 2 * 5) << "a pause, then open and shut again";
  EXPECT_EQ(opened[2] - opened[1], opened[1] - opened[0]) << "a steady rhythm";
}

TEST_F(Boss, DiesSinkingWhileTheScreenShakesThenItsWreckBlowsUp) {
  Ship();
  // The boss is now dying: energy 0, the screen shaking at 10 and the body harmless. An explosion
  // follows the wreck and is drawn after the cannon.
  OFCBoss* boss = FelledBoss();
  EXPECT_EQ(boss->energy, 0);
  EXPECT_EQ(theWorld->shake, 10);
  EXPECT_EQ(boss->obj->Kind(), kKindDying) << "harmless while it blows up";
  EXPECT_EQ(boss->obj->counter, 0) << "the explosion has not got far";
  OCWybuch* burst = nullptr;
  for (OCWybuch* explosion : Living<OCWybuch>())
    if (explosion->followed == boss->obj) burst = explosion;
  ASSERT_NE(burst, nullptr) << "the explosion follows the wreck";
  EXPECT_EQ(burst->obj->prev, boss->Linked()->index) << "drawn over the body and its cannon";
  int y = boss->obj->y;
  int ticks = 0;
  // The wreck sinks a pixel per tick with the cannon beside it, and the shake holds all the way
  // down.
  while (boss->obj->state == kBossFalling && ticks < 100) {
    EXPECT_EQ(theWorld->shake, 10) << "shaking all the way down";
    Tick();
    ++ticks;
    if (boss->obj->state == kBossFalling) {
      EXPECT_EQ(boss->obj->y, y + ticks) << "a pixel a tick: its own body is no floor";
      EXPECT_EQ(boss->Linked()->y, boss->obj->y);
    }
  }
  // After 4 ticks the wreck waits. The shake stops, the cannon is removed, and the body is moved
  // off to (-1000, -1000).
  ASSERT_EQ(boss->obj->state, kBossWaiting);
  EXPECT_EQ(ticks, 4) << "until the explosion (10 frames in these tests) is 40 percent through";
  EXPECT_EQ(theWorld->shake, 0);
  EXPECT_EQ(boss->Linked(), nullptr);
  EXPECT_EQ(CountOnPlane(kActionPlane, "sprBossDzialko"), 0) << "the cannon is gone";
  EXPECT_EQ(boss->obj->x, -1000);
  EXPECT_EQ(boss->obj->y, -1000);
  EXPECT_EQ(CountShots("sprWybuchBig"), 3) << "the death burst and the wreck's two explosions";
  // Once dead, the boss leaves hitState untouched.
  boss->obj->hitState = 5;
  Tick();
  EXPECT_EQ(boss->obj->hitState, 5) << "hits on a dead boss stay where they are";
}

TEST_F(Boss, AFallingWreckStopsOnTheFloor) {
  Ship();
  // With a wall in place, the felled wreck does not move down.
  Wall(160);
  OFCBoss* boss = FelledBoss();
  int y = boss->obj->y;
  Tick(2);
  EXPECT_EQ(boss->obj->y, y);
}

TEST_F(Boss, BeamsTheShipAwayAndEndsTheLevelWithOutcomeThree) {
  PlayerShip* ship = Ship();
  OFCBoss* boss = FelledBoss();
  TicksIn(boss, kBossFalling, 100);
  ASSERT_EQ(boss->obj->state, kBossWaiting);
  // TicksIn counts the tick that changes the state, so 51 is 50 waiting ticks plus the switch.
  EXPECT_EQ(TicksIn(boss, kBossWaiting, 100), 51) << "it waits 50 ticks first";
  ASSERT_EQ(boss->obj->state, kBossBeaming);
  // Beaming holds the ship and switches it to shaded drawing, with the beam sprite placed on the
  // ship.
  EXPECT_EQ(ship->holdValue, kHoldAll) << "the ship no longer flies";
  EXPECT_EQ(ship->obj->Kind(), kKindShaded);
  Obj* beam = boss->Linked();
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->sprite, SpriteId("sprSaverPrad"));
  EXPECT_EQ(beam->x, ship->obj->x);
  EXPECT_EQ(beam->y, ship->obj->y);
  int shade = ship->obj->counter;
  Tick();
  EXPECT_EQ(ship->obj->counter, shade + 255 / 5) << "fading by 255 over the beam's five frames";
  while (boss->Linked() != nullptr && boss->obj->state == kBossBeaming) Tick();
  EXPECT_EQ(ship->obj->counter, kShadeFull);
  EXPECT_EQ(CountOnPlane(kActionPlane, "sprSaverPrad"), 0);
  EXPECT_EQ(CountOnPlane(kMarkerPlane, "sprBlack"), 1) << "the curtain closes";
  EXPECT_EQ(CountOnPlane(kMarkerPlane, "sprMissionComplete"), 0) << "no banner before it has closed";
  // Only after the curtain has closed does the ending start and both banner halves appear.
  TicksIn(boss, kBossBeaming, 100);
  ASSERT_EQ(boss->obj->state, kBossEnding);
  EXPECT_EQ(boss->curtainDone, kCurtainClosed);
  EXPECT_EQ(CountOnPlane(kMarkerPlane, "sprMissionComplete"), 2) << "the banner's halves";
  // Its timer still holds the 1 the end of the beam left: 40 more ticks.
  Tick(39);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeNone);
  // The outcome is set on the 40th tick.
  Tick();
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeCompleted);
}

TEST_F(Boss, LeavesADestroyedShipWhereItIs) {
  PlayerShip* ship = Ship();
  OFCBoss* boss = FelledBoss();
  // With the ship's hull at 0, the boss stays waiting for 200 ticks: no beam, no hold on the ship
  // and no outcome.
  ship->hull = 0;
  ship->invulnerable = 1;
  Tick(200);
  EXPECT_EQ(boss->obj->state, kBossWaiting);
  EXPECT_EQ(ship->holdValue, 0);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeNone);
}

}  // namespace

// The player's ship: start values, damage and its repeat rule, fuel, the weapons' pace and
// refill, vertical flight, turning, leaving the screen, and the death that asks for a restart.
#include <cmath>

#include "player_test_support.h"

namespace {

using player_test::PlayerWorld;

class Ship : public PlayerWorld {};

TEST_F(Ship, StartsAppearingWithItsStockAndTheArrivalBeam) {
  // A fresh start (counter 0) ignores the given 10, 20 and places the ship at 160, 100, facing
  // right with frame 46 and draw flag 1; fuel 100.9 is the full-tank value the pickups test also
  // uses.
  PlayerShip* ship = MakeShip(10, 20);
  EXPECT_EQ(ship->shipState, kShipAppearing);
  EXPECT_EQ(ship->obj->x, 160);
  EXPECT_EQ(ship->obj->y, 100);
  EXPECT_EQ(ship->obj->frame, 46);
  EXPECT_EQ(ship->obj->drawFlags, 1);
  EXPECT_EQ(ship->facing, 0);
  EXPECT_EQ(ship->ammo[0], 50);
  EXPECT_EQ(ship->ammo[1], 5);
  EXPECT_EQ(ship->ammo[2], 0);
  EXPECT_EQ(ship->bombs, 1);
  EXPECT_EQ(ship->hull, 100);
  EXPECT_FLOAT_EQ(ship->fuel, 100.9f);
  EXPECT_EQ(ship->ammoRefillTimer, 20);
  EXPECT_EQ(ship->obj->Kind(), kKindShaded) << "it fades in";
  EXPECT_EQ(ship->obj->counter, 255);
  EXPECT_EQ(Living<OCWybuch>().size(), 2u) << "the two preloading explosions";
}

TEST_F(Ship, ARestartKeepsItsPlaceAndTakesTheCheckPointsDirection) {
  // With counter 1 the ship keeps the check-point's position, and the draw flags pick the
  // direction: 0 gives facing 1 with frame 8, and 1 gives facing 0 with frame 46.
  PlayerShip* ship = MakeShip(160, 55, 1, 0);
  EXPECT_EQ(ship->obj->x, 160);
  EXPECT_EQ(ship->obj->y, 55);
  EXPECT_EQ(ship->facing, 1);
  EXPECT_EQ(ship->obj->frame, 8);
  EXPECT_EQ(ship->obj->drawFlags, 0);
  PlayerShip* right = MakeShip(160, 55, 1, 1);
  EXPECT_EQ(right->facing, 0);
  EXPECT_EQ(right->obj->frame, 46);
}

TEST_F(Ship, TheBeamPlaysOutThenTheShipFlies) {
  PlayerShip* ship = MakeShip();
  int updates = 0;
  int lastShade = ship->obj->counter;
  // The shade in counter may only fall while the ship appears; the 40-update cap keeps a stuck
  // beam from hanging the test.
  while (ship->shipState == kShipAppearing && updates < 40) {
    Tick();
    ++updates;
    if (ship->shipState == kShipAppearing) {
      EXPECT_LE(ship->obj->counter, lastShade);
      lastShade = ship->obj->counter;
    }
  }
  EXPECT_EQ(ship->shipState, kShipFlying);
  EXPECT_EQ(ship->obj->Kind(), 0) << "drawn plainly again";
  EXPECT_GE(updates, 5);
}

// The hit strengths put in hitState on two updates in a row, and the hull expected after both.
struct HitCase {
  int first;
  int second;
  int hullAfter;
};

class HitRepeat : public PlayerWorld, public testing::WithParamInterface<HitCase> {};

TEST_P(HitRepeat, ASecondHitCountsOnlyWhenClearlyHarder) {
  const HitCase& c = GetParam();
  PlayerShip* ship = FlyingShip();
  ship->obj->hitState = c.first;
  Tick();
  ship->obj->hitState = c.second;
  Tick();
  EXPECT_EQ(ship->hull, c.hullAfter);
  EXPECT_EQ(ship->obj->hitState, 0) << "pending hits are cleared in any case";
}

// Worked: 5 then 14 leaves 95, yet 5 then 15 gives 100 − 5 − 15 = 80; 20 then 25 leaves 80, while
// 20 then 30 gives 50. In these cases the second hit counts in full only when it is at least 10
// above the first.
INSTANTIATE_TEST_SUITE_P(Cases, HitRepeat,
                         testing::Values(HitCase{5, 5, 95}, HitCase{5, 14, 95}, HitCase{5, 15, 80},
                                         HitCase{20, 25, 80}, HitCase{20, 30, 50}));

TEST_F(Ship, TheRepeatRuleEndsWithTheBlinking) {
  PlayerShip* ship = FlyingShip();
  ship->obj->hitState = 5;
  Tick();
  // A hit starts 24 updates of blinking; when they end, lastHit is back at 0, so the equal second
  // hit takes 95 to 90.
  EXPECT_EQ(ship->blinkTimer, 24);
  Tick(24);
  EXPECT_EQ(ship->lastHit, 0);
  EXPECT_EQ(ship->obj->Kind(), 0);
  ship->obj->hitState = 5;
  Tick();
  EXPECT_EQ(ship->hull, 90) << "after the blinking an equal hit counts again";
}

TEST_F(Ship, AnInvulnerableShipTakesNoDamageAndBurnsNoFuel) {
  PlayerShip* ship = FlyingShip();
  ship->invulnerable = 1;
  float fuel = ship->fuel;
  ship->obj->hitState = 50;
  Tick();
  EXPECT_EQ(ship->hull, 100);
  EXPECT_FLOAT_EQ(ship->fuel, fuel);
}

TEST_F(Ship, FuelBurnsAndAnEmptyTankDestroysTheShip) {
  PlayerShip* ship = FlyingShip();
  float fuel = ship->fuel;
  Tick();
  // A flying ship burns 0.05 fuel per update.
  EXPECT_NEAR(ship->fuel, fuel - 0.05f, 1e-4);
  ship->fuel = 0;
  Tick();
  EXPECT_EQ(ship->hull, 0);
  EXPECT_EQ(ship->shipState, kShipDestroyed);
}

struct FireCase {
  int weapon;
  int interval;
};

class FirePace : public PlayerWorld, public testing::WithParamInterface<FireCase> {};

TEST_P(FirePace, HeldFireShootsEveryFewUpdates) {
  const FireCase& c = GetParam();
  PlayerShip* ship = FlyingShip();
  ship->weapon = c.weapon;
  ship->ammo[c.weapon] = 10;
  Press(kControlFire);
  std::vector<int> shotAt;
  // 3 * interval + 1 updates leave room for at least three shots; only the gaps between shots are
  // checked, so the first shot's timing is free.
  for (int update = 1; update <= 3 * c.interval + 1; ++update) {
    int before = ship->ammo[c.weapon];
    Tick();
    if (ship->ammo[c.weapon] < before) shotAt.push_back(update);
  }
  ASSERT_GE(shotAt.size(), 3u);
  for (size_t i = 1; i < shotAt.size(); ++i) EXPECT_EQ(shotAt[i] - shotAt[i - 1], c.interval);
}

// Updates between shots: 4 for weapon 0, 6 for weapon 1 and 11 for weapon 2.
INSTANTIATE_TEST_SUITE_P(Weapons, FirePace,
                         testing::Values(FireCase{0, 4}, FireCase{1, 6}, FireCase{2, 11}));

TEST_F(Ship, WithAllAmmoGoneOneShotComesBackAfterTwentyUpdates) {
  PlayerShip* ship = FlyingShip();
  ship->ammo[0] = ship->ammo[1] = ship->ammo[2] = 0;
  // Once every weapon is empty, the refill timer of 20 runs down and gives one plain round, then
  // starts again at 20.
  Tick(19);
  EXPECT_EQ(ship->ammo[0], 0);
  Tick();
  EXPECT_EQ(ship->ammo[0], 1);
  EXPECT_EQ(ship->ammoRefillTimer, 20);
}

TEST_F(Ship, AnEmptyWeaponFallsBackOnOneWithAmmo) {
  struct Case {
    int weapon;
    int ammo[3];
    int expected;
  };
  // From an empty weapon 0 the ship takes 1, else 2; from 1 it takes 0, else 2; from 2 it takes 1,
  // else 0; with everything empty it stays on 0.
  const Case cases[] = {{0, {0, 3, 3}, 1}, {0, {0, 0, 3}, 2}, {1, {3, 0, 3}, 0}, {1, {0, 0, 3}, 2},
                        {2, {3, 3, 0}, 1}, {2, {3, 0, 0}, 0}, {0, {0, 0, 0}, 0}};
  PlayerShip* ship = FlyingShip();
  Press(kControlFire);
  for (const Case& c : cases) {
    ship->weapon = c.weapon;
    for (int w = 0; w < 3; ++w) ship->ammo[w] = c.ammo[w];
    // fireCounter is preset each time so every case reaches the fire logic within its single
    // update.
    ship->fireCounter = 20;
    Tick();
    EXPECT_EQ(ship->weapon, c.expected) << "from weapon " << c.weapon;
  }
}

TEST_F(Ship, HoldingDownFromRestGivesTheSpeedSequence) {
  // Starting near the top leaves room for six updates of diving.
  PlayerShip* ship = FlyingShip(160, 20);
  Press(kControlDown);
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    Tick();
    speeds.push_back(ship->verticalSpeed);
  }
  // Speed starts at 2 and grows by 0.5 per update up to 4.
  EXPECT_EQ(speeds, (std::vector<float>{2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.0f}));
  EXPECT_LT(ship->tilt, 0) << "diving tilts the nose down";
}

TEST_F(Ship, HoldingUpClimbsToThreeAndReleasingSinksSlowly) {
  PlayerShip* ship = FlyingShip(160, 150);
  Press(kControlUp);
  std::vector<float> speeds;
  for (int i = 0; i < 4; ++i) {
    Tick();
    speeds.push_back(ship->verticalSpeed);
  }
  // Climbing mirrors the dive but caps at 3. On release 0.9 is given back, so −3 becomes −2.1, and
  // the tilt drops from 56 to 42.
  EXPECT_EQ(speeds, (std::vector<float>{-2.0f, -2.5f, -3.0f, -3.0f}));
  EXPECT_EQ(ship->tilt, 56);
  Let(kControlUp);
  Tick();
  EXPECT_FLOAT_EQ(ship->verticalSpeed, -2.1f) << "0.9 back while still rising";
  EXPECT_EQ(ship->tilt, 42);
}

TEST_F(Ship, ForwardThrustBuildsUpToFiveAndBrakesWhenLetGo) {
  PlayerShip* ship = FlyingShip(20, 100);
  Press(kControlRight);
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    Tick();
    speeds.push_back(ship->horizontalSpeed);
  }
  // Thrust starts at 1.5 and adds 0.7 per update up to 3.6; the next step adds only 0.245. Letting
  // go brakes by 0.3 per update.
  EXPECT_FLOAT_EQ(speeds[0], 1.5f);
  EXPECT_FLOAT_EQ(speeds[1], 2.2f);
  EXPECT_FLOAT_EQ(speeds[2], 2.9f);
  EXPECT_FLOAT_EQ(speeds[3], 3.6f);
  EXPECT_NEAR(speeds[4], 3.6f + 0.245f, 1e-5);
  Let(kControlRight);
  float before = ship->horizontalSpeed;
  Tick();
  EXPECT_NEAR(ship->horizontalSpeed, before - 0.3f, 1e-5);
}

TEST_F(Ship, TurningLeftRunsTheTurnFramesAndEndsFacingLeft) {
  PlayerShip* ship = FlyingShip();
  Press(kControlLeft);
  // Pressing left while facing right starts the turn on this update; the loop then counts the
  // rest.
  Tick();
  EXPECT_EQ(ship->shipState, kShipTurning);
  int updates = 0;
  while (ship->shipState == kShipTurning && updates < 30) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(ship->shipState, kShipFlying);
  EXPECT_EQ(ship->facing, 1);
  EXPECT_EQ(ship->obj->drawFlags, 0);
  EXPECT_EQ(updates, 11) << "frames 26 down to 15";
  EXPECT_LT(ship->horizontalSpeed, 0) << "it already flies left";
}

TEST_F(Ship, LeavingTheTopRowDestroysTheShip) {
  // y −6 is above the top; the edge test shows it moves up a row when one exists, but row 0 has
  // none.
  PlayerShip* ship = FlyingShip(160, -6);
  Tick();
  EXPECT_EQ(ship->hull, 0);
  EXPECT_EQ(ship->shipState, kShipDestroyed);
  EXPECT_EQ(theWorld->current, location) << "there is nowhere to go";
}

// The start position, the row and column expected afterwards, and the ship's position there.
struct EdgeCase {
  int x, y;
  int row, column;
  int newX, newY;
};

class EdgeMoves : public PlayerWorld, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeMoves, LeavingTheScreenEntersTheNeighbour) {
  const EdgeCase& c = GetParam();
  // The test's location becomes the middle of a 3 x 3 grid.
  theWorld->locations[0][0] = nullptr;
  // The location is moved from [0][0] to the middle so that a neighbour exists on every side.
  theWorld->locations[1][1] = location;
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col)
      if (theWorld->locations[r][col] == nullptr) theWorld->locations[r][col] = NewLocation(r, col);
  theWorld->row = theWorld->column = 1;
  PlayerShip* ship = FlyingShip();
  ship->obj->x = c.x;
  ship->obj->y = c.y;
  ship->EdgeStep();
  EXPECT_EQ(theWorld->row, c.row);
  EXPECT_EQ(theWorld->column, c.column);
  EXPECT_EQ(theWorld->current, theWorld->locations[c.row][c.column]);
  EXPECT_EQ(theWorld->current->aobjs[0], ship);
  EXPECT_EQ(ship->obj->x, c.newX);
  EXPECT_EQ(ship->obj->y, c.newY);
}

// Worked: y −6 enters row 0 at y 200, y 206 enters row 2 at y 0, x 329 enters column 2 at x 0, and
// x −9 enters column 0 at x 320; the other coordinate is kept.
INSTANTIATE_TEST_SUITE_P(Sides, EdgeMoves,
                         testing::Values(EdgeCase{160, -6, 0, 1, 160, 200}, EdgeCase{160, 206, 2, 1, 160, 0},
                                         EdgeCase{329, 100, 1, 2, 0, 100}, EdgeCase{-9, 100, 1, 0, 320, 100}));

TEST_F(Ship, TheFlameTravelsAlongToTheNextLocation) {
  Location* right = NewLocation(0, 1);
  theWorld->locations[0][1] = right;
  PlayerShip* ship = FlyingShip(300, 100);
  ASSERT_NE(ship->extraAttached, nullptr);
  Obj* flameBefore = ship->extraAttached;
  ship->obj->x = 330;
  Tick();
  EXPECT_EQ(theWorld->current, right);
  // The flame is made again in the new location rather than left in the old one.
  EXPECT_NE(ship->extraAttached, flameBefore);
  EXPECT_EQ(IndexInCurrent(ship->extraAttached) >= 0, true);
  EXPECT_EQ(ship->extraAttached->x, ship->obj->x - 12) << "behind a ship facing right";
}

TEST_F(Ship, ADestroyedShipBurstsClosesTheCurtainAndAsksForARestart) {
  PlayerShip* ship = FlyingShip();
  world_test::Recorder* saver = AddRecorder();
  theWorld->currentSaver = saver;
  // Static so the captureless lambda can reach it; it is reset because a static keeps its value
  // from earlier runs.
  static int restarts = 0;
  restarts = 0;
  worldHooks.restartAtCheckPoint = [] { ++restarts; };
  // Hit 100 empties the hull: this update destroys the ship, and the next one bursts it into five
  // fragments and starts one curtain.
  ship->obj->hitState = 100;
  Tick();
  EXPECT_EQ(ship->shipState, kShipDestroyed);
  Tick();
  EXPECT_EQ(ship->shipState, kShipDead);
  EXPECT_EQ(ship->obj->sprite, SpriteId("sprNone"));
  EXPECT_EQ(Living<OCKurtyna>().size(), 1u);
  EXPECT_EQ(Living<OCOdlamek>().size(), 5u);
  int updates = 0;
  // The 100-update cap only keeps a curtain that never closes from hanging the test.
  while (theWorld->restartRequest == 0 && updates < 100) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(theWorld->restartRequest, 1);
  EXPECT_EQ(ship->curtainCell, kCurtainClosed);
  EXPECT_EQ(ship->deadCounter, 11) << "ten updates after the curtain closed";
  Tick();
  EXPECT_EQ(restarts, 1) << "the next world frame restarts";
}

TEST_F(Ship, ADamagedHullTrailsSmokeThatRises) {
  PlayerShip* ship = FlyingShip();
  ship->hull = 30;  // smoke every update
  Tick();
  ASSERT_NE(ship->attached[0], nullptr);
  Obj* puff = ship->attached[0];
  EXPECT_EQ(puff->Kind(), kKindShaded);
  // A smoke puff is shaded at 150 and rises 2 per update.
  EXPECT_EQ(puff->counter, 150);
  int y = puff->y;
  Tick();
  EXPECT_EQ(puff->y, y - 2);
  // At hull 90 no new puffs are made, so the count of used smoke slots must not grow.
  ship->hull = 90;
  int used = 0;
  for (Obj* attached : ship->attached) used += attached != nullptr;
  Tick(5);
  int after = 0;
  for (Obj* attached : ship->attached) after += attached != nullptr;
  EXPECT_EQ(after, used) << "a healthy hull makes no more smoke";
}

TEST_F(Ship, TheHoldValueStopsTheFlyingLogic) {
  PlayerShip* ship = FlyingShip();
  // kHoldAll freezes steering, damage and the screen-edge check, as the checks below show.
  ship->holdValue = kHoldAll;
  Press(kControlDown);
  ship->obj->hitState = 30;
  Tick();
  EXPECT_EQ(ship->verticalSpeed, 0);
  EXPECT_EQ(ship->hull, 100);
  ship->obj->y = -20;
  Tick();
  EXPECT_EQ(ship->hull, 100) << "nor does it leave the screen";
}

TEST_F(Ship, ABombFlashesOnPlaneFourAndIsUsedUp) {
  PlayerShip* ship = FlyingShip();
  Press(kControlBomb);
  Tick();
  Let(kControlBomb);
  EXPECT_EQ(ship->bombs, 0);
  EXPECT_EQ(Living<OCWybuchBomb>().size(), 1u);
  EXPECT_EQ(theWorld->current->lastPos[kMarkerPlane], 0);
  Press(kControlBomb);
  Tick();
  EXPECT_EQ(ship->bombs, 0) << "no bombs, no flash";
}

TEST_F(Ship, WeaponKeysPickTheWeaponDirectly) {
  PlayerShip* ship = FlyingShip();
  // Key 3 is not among the bound controls; pressed directly, it selects weapon index 2.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_3;
  murrel::Input().OnEvent(event);
  Tick();
  EXPECT_EQ(ship->weapon, 2);
  Press(kControlNextWeapon);
  Tick();
  EXPECT_EQ(ship->weapon, 0) << "next wraps around";
  // Next is released first so only Previous is down, taking 0 back to 2.
  Let(kControlNextWeapon);
  Press(kControlPreviousWeapon);
  Tick();
  EXPECT_EQ(ship->weapon, 2);
}

TEST_F(Ship, SceneryStopsTheShipAtItsFaceAndHurtsItAtFullSpeed) {
  PlayerShip* ship = FlyingShip(150, 100);
  Thing(175, 100, "SprS_d1");  // a wall from x 165 to 184, the whole height
  ship->horizontalSpeed = 5.0f;
  Press(kControlRight);
  Tick(2);  // 155, 160: the next move would end inside the wall
  EXPECT_EQ(ship->obj->x, 160);
  Tick();
  EXPECT_EQ(ship->obj->x, 160) << "stopped at the wall's face";
  // The bump registers in hitState on this update; the hull only drops on the next one.
  EXPECT_GT(ship->obj->hitState, 5) << "a full-speed bump hurts";
  Tick();
  EXPECT_LT(ship->hull, 100);
}

// Holding Up under a ceiling once left the ship's point inside the rock, where every update
// stopped it on both axes for good.
TEST_F(Ship, AShipThatFliesIntoTheCeilingCanFlyAwayAgain) {
  PlayerShip* ship = FlyingShip(160, 60);
  // SprS_d1 is replaced by a 320 by 20 block, so the rock below spans the whole screen width.
  PutSprite(SpriteId("SprS_d1"), player_test::CentredSprite(1, 320, 20), kClassSolid);
  Thing(160, 20, "SprS_d1");  // rock from y 10 to 29 across the screen
  Press(kControlUp);
  Tick(30);
  EXPECT_EQ(ship->obj->y, 30) << "stopped under the rock's face";
  Let(kControlUp);
  Press(kControlDown);
  Tick(6);
  EXPECT_GT(ship->obj->y, 40) << "down again";
  Let(kControlDown);
  Press(kControlUp);
  Tick(20);
  Let(kControlUp);
  Press(kControlLeft);
  Tick(30);
  EXPECT_LT(ship->obj->x, 120) << "along the ceiling to the left";
  EXPECT_GE(ship->obj->y, 30);
  EXPECT_EQ(ship->hull, 100) << "slow bumps do no harm";
}

TEST_F(Ship, ASlowBumpStopsWithoutHarm) {
  PlayerShip* ship = FlyingShip(162, 100);
  Thing(175, 100, "SprS_d1");
  // At speed 3, below the 5 that hurt in the test above, the ship stops by x 166 and the hull
  // stays full.
  ship->horizontalSpeed = 3.0f;
  Tick(3);
  EXPECT_EQ(ship->hull, 100);
  EXPECT_LE(ship->obj->x, 166);
}

}  // namespace

// The rules every enemy shares: grades, the damage step, the ship death and fall, the re-entry
// removal, the patrol step and the turn towards whoever shot.
#include "enemies/patrol.h"
#include "world/collision_map.h"
#include "enemy_test_support.h"

namespace {

using enemy_test::EnemyWorld;

// Grade 0 is 0 only, 1 to 4 is grade 1, 5 and 6 are grade 2, and 7 and above or any negative value
// are grade 3. ByGrade then returns the value listed for that grade, so -2 gives the fourth value,
// 10.
TEST(DifficultyGrade, GroupsTheDifficultyValues) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {40, 3}, {-1, 3}, {-30, 3}};
  for (auto [difficulty, grade] : cases) EXPECT_EQ(DifficultyGrade(difficulty), grade) << difficulty;
  EXPECT_EQ(ByGrade(-2, 4, 6, 8, 10), 10) << "a negative value takes the highest grade's value";
}

TEST(DifficultyGrade, ProductsAreTruncatedInSinglePrecision) {
  EXPECT_EQ(Scaled(3, 1.5f), 4);
  EXPECT_EQ(Scaled(3, 1.2f), 3);
  EXPECT_EQ(Scaled(-3, 1.5f), -4);
}

// TakeHits subtracts hitState from energy and clears it: 5 minus 3 leaves 2, then 2 minus 2 leaves
// 0, which reports the death. At energy 0 the hits are left unapplied, and TakeHitsWhen with false
// clears them without subtracting.
TEST(DamageStep, TakesHitsUntilEnergyIsGoneThenIgnoresThem) {
  Obj obj;
  int32_t energy = 5;
  obj.hitState = 3;
  EXPECT_FALSE(TakeHits(obj, energy));
  EXPECT_EQ(energy, 2);
  EXPECT_EQ(obj.hitState, 0);
  obj.hitState = 2;
  EXPECT_TRUE(TakeHits(obj, energy)) << "energy below 1: the death runs now";
  energy = 0;
  obj.hitState = 7;
  EXPECT_FALSE(TakeHits(obj, energy));
  EXPECT_EQ(obj.hitState, 7) << "damage while energy is 0 stays in hitState";
  energy = 4;
  obj.hitState = 9;
  EXPECT_FALSE(TakeHitsWhen(obj, energy, false));
  EXPECT_EQ(energy, 4) << "damage outside the state that counts it is cleared, not taken";
  EXPECT_EQ(obj.hitState, 0);
}

class SharedRules : public EnemyWorld {};

// Four points of damage are enough to kill this ship at difficulty 0 in one tick. It turns into a
// dying wreck with its counter reset, leaves a big explosion and five fragments, and needs more
// than one further tick before its record is freed.
TEST_F(SharedRules, AShipDeathBlowsUpDropsAndFallsUntilTheExplosionIsFarEnough) {
  FlyingShip(20, 20);
  auto* ship = Enemy<AObj>("OFCStatekLufa", 160, 100, 0, 0);
  ship->obj->hitState = 4;
  Tick();
  EXPECT_EQ(ship->obj->state, kEnemyDying);
  EXPECT_EQ(ship->obj->Kind(), kKindDying);
  EXPECT_EQ(ship->obj->counter, 0);
  ASSERT_FALSE(Living<OCWybuch>().empty()) << "the big explosion";
  EXPECT_EQ(Living<OCOdlamek>().size(), 5u) << "fragments of kind 10";
  int ticks = 0;
  while (ship->alive != 0 && ticks < 40) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ship->alive, 0) << "removed once the explosion is 40 % through";
  EXPECT_GT(ticks, 1);
  EXPECT_FALSE(ship->obj->InUse());
}

TEST_F(SharedRules, ADyingShipGoesAtOnceWhenItsLocationIsEnteredAgain) {
  FlyingShip(20, 20);
  auto* ship = Enemy<AObj>("OFCStatekLufa", 160, 100);
  ship->obj->hitState = 10;
  Tick();
  ASSERT_EQ(ship->obj->Kind(), kKindDying);
  theWorld->current->entered = 1;
  Tick();
  EXPECT_EQ(ship->alive, 0);
}

// A wreck falls by y plus 2 on each tick after the tick of its death.
TEST_F(SharedRules, TheWreckFallsTwoPixelsATick) {
  FlyingShip(20, 20);
  auto* ship = Enemy<AObj>("OFCStatekLufa", 160, 100);
  ship->obj->hitState = 10;
  Tick();
  int y = ship->obj->y;
  Tick();
  EXPECT_EQ(ship->obj->y, y + 2);
}

// In every case the ship patrols with a step of 3. Going left from 62 would take it below 60, so
// it turns. A wall 20 wide centred at 120 covers x 115, which is 35 ahead of 150 going left, and
// the wall at 190 covers 185 going right.
TEST_F(SharedRules, ThePatrolTurnsAtTheLimitsAndBeforeWallsButNotBeforeThePlayer) {
  FlyingShip(20, 20);
  struct Case {
    int x;
    int facing;
    int wallX;  // 0: none
    bool turns;
  } cases[] = {
      {62, kFacingLeft, 0, true},     // moves to 60... then below 60 after the step
      {100, kFacingLeft, 0, false},
      {228, kFacingRight, 0, true},
      {200, kFacingRight, 0, false},
      {150, kFacingLeft, 120, true},  // rock 35 pixels ahead
      {150, kFacingRight, 190, true},
  };
  for (const Case& c : cases) {
    Obj* wall = c.wallX != 0 ? &Wall(c.wallX) : nullptr;
    // The collision map is rebuilt after each wall is added or removed, so PatrolStep probes the
    // current scenery.
    RebuildCollisionMap(*theWorld->current);
    auto* ship = Enemy<AObj>("OFCStatekLufa", c.x, 100, 0, c.facing);
    bool turned = PatrolStep(ship, 3);
    EXPECT_EQ(turned, c.turns) << "x " << c.x << " facing " << c.facing;
    EXPECT_EQ(ship->obj->state, c.turns ? kEnemyTurning : kEnemyActive);
    Discard(ship);
    if (wall != nullptr) KillObj(wall);
  }
}

// The probe 35 pixels ahead of x 150 falls on the player at 115, and the ship still does not turn.
TEST_F(SharedRules, APatrollingShipKeepsMovingIntoThePlayer) {
  FlyingShip(115, 100);
  auto* ship = Enemy<AObj>("OFCStatekLufa", 150, 100, 0, kFacingLeft);
  RebuildCollisionMap(*theWorld->current);
  EXPECT_FALSE(PatrolStep(ship, 2)) << "the point 35 ahead is the ship (tag 4)";
}

// The arguments are damage and then eligibility: a turn needs both. Facing left with the player at
// x 200 means the shot came from behind. Once the ship faces right the player is ahead, so it does
// not turn.
TEST_F(SharedRules, AShipShotFromBehindTurnsWhenItsRuleAllowsIt) {
  FlyingShip(200, 100);
  auto* ship = Enemy<AObj>("OFCStatekLufa", 150, 100, 0, kFacingLeft);
  TurnToShooter(ship, true, false);
  EXPECT_EQ(ship->obj->state, kEnemyActive) << "not eligible";
  TurnToShooter(ship, false, true);
  EXPECT_EQ(ship->obj->state, kEnemyActive) << "no damage";
  TurnToShooter(ship, true, true);
  EXPECT_EQ(ship->obj->state, kEnemyTurning);
  ship->obj->state = kEnemyActive;
  ship->obj->drawFlags = kFacingRight;
  TurnToShooter(ship, true, true);
  EXPECT_EQ(ship->obj->state, kEnemyActive) << "the player is ahead";
}

}  // namespace

// What the patrol ships share, as tables over the classes: grades from the difficulty value, the
// start frames by facing, the death and the fall of the wreck, the patrol's turns at the limits
// and before rock, the turn towards whoever shot, and the looping machine sounds.
#include <cmath>

#include "enemies/ships/ship_rules.h"
#include "player/pickups.h"
#include "world/location.h"
#include "ships_test_support.h"

namespace {

using ships_test::ShipsWorld;

// The three values the grade table compares, read into one shape because the ship classes keep
// speed as different types and only the repairer has an animation delay.
struct Stats {
  float speed;
  int energy;
  int animDelay;
};

// Tries each ship class in turn with dynamic_cast and converts speed to float so every row
// compares the same way; classes without animDelay report 0. An unknown class records a failure
// but lets the test go on with all-zero values.
Stats StatsOf(AObj* ship) {
  if (auto* r = dynamic_cast<RepairerShip*>(ship)) return {r->speed, r->energy, r->animDelay};
  if (auto* t = dynamic_cast<TurningShip*>(ship)) return {static_cast<float>(t->speed), t->energy, 0};
  if (auto* s = dynamic_cast<OFCStatekSmierdziel*>(ship)) return {static_cast<float>(s->speed), s->energy, 0};
  if (auto* p = dynamic_cast<OFCStatekPila*>(ship)) return {static_cast<float>(p->speed), p->energy, 0};
  ADD_FAILURE() << "not a ship of these tests";
  return {};
}

class PatrolShips : public ShipsWorld {};

TEST_F(PatrolShips, TakeTheirValuesFromTheGradeOfTheDifficulty) {
  struct Row {
    const char* tag;
    // Indexed by the grade 0 to 3 that the difficulties table pairs with each difficulty value.
    Stats byGrade[4];
  } rows[] = {
      {"OFCStatekNaprawiacz", {{2, 5, 1}, {2, 7, 1}, {3, 10, -2}, {3, 10, -2}}},
      {"OOCStatekNaprawiacz", {{2, 5, 1}, {2, 7, 1}, {3, 10, -2}, {3, 10, -2}}},
      {"OJCStatekOsa", {{2, 3, 0}, {2, 3, 0}, {3, 6, 0}, {6, 7, 0}}},
      {"OPCStatekKolec", {{2, 4, 0}, {2, 5, 0}, {3, 7, 0}, {4, 7, 0}}},
      {"OPCStatekWiertolet", {{2, 4, 0}, {2, 5, 0}, {3, 7, 0}, {4, 7, 0}}},
      {"OFCStatekSmierdziel", {{2, 15, 0}, {2, 15, 0}, {2, 15, 0}, {2, 15, 0}}},
      {"OFCStatekPila", {{2, 4, 0}, {2, 6, 0}, {3, 8, 0}, {3, 8, 0}}},
  };
  // Pairs of difficulty value and the grade expected from it: 0 gives grade 0, 1 and 4 give 1, 5
  // and 6 give 2, 7 and 12 give 3, and the negative -1 also gives the top grade 3.
  const std::pair<int, int> difficulties[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {12, 3}, {-1, 3}};
  FlyingShip(20, 20);
  for (const Row& row : rows)
    for (auto [difficulty, grade] : difficulties) {
      // Every tag is built at every difficulty and discarded after its checks, so each combination
      // starts without the previous ship in the world.
      AObj* ship = Enemy<AObj>(row.tag, 160, 100, difficulty);
      Stats got = StatsOf(ship);
      const Stats& want = row.byGrade[grade];
      EXPECT_EQ(got.speed, want.speed) << row.tag << " S " << difficulty;
      EXPECT_EQ(got.energy, want.energy) << row.tag << " S " << difficulty;
      EXPECT_EQ(got.animDelay, want.animDelay) << row.tag << " S " << difficulty;
      // Whatever the grade, a new ship starts in the active state.
      EXPECT_EQ(ship->obj->state, kEnemyActive) << row.tag;
      Discard(ship);
    }
}

TEST_F(PatrolShips, PickTheirSpriteAndTheFrameOfTheirFacing) {
  struct Row {
    const char* tag;
    int facing;
    // The level line's p4 value; for the wasp it picks the red sprite, as the row with p4 1 shows.
    int p4;
    const char* sprite;
    int frame;
  } rows[] = {
      {"OFCStatekNaprawiacz", kFacingLeft, 0, "sprStatekNaprawiacz", 0},
      {"OFCStatekNaprawiacz", kFacingRight, 0, "sprStatekNaprawiacz", 40},
      {"OOCStatekNaprawiacz", kFacingRight, 0, "sprStatekNaprawiaczA2", 10},
      {"OJCStatekOsa", kFacingLeft, 0, "sprStatekMucha", 0},
      {"OJCStatekOsa", kFacingRight, 1, "sprStatekMuchaCzerwona", 10},
      {"OPCStatekKolec", kFacingRight, 0, "sprStatekKolec", 16},
      {"OPCStatekWiertolet", kFacingLeft, 1, "sprStatekWiertolet", 0},
      {"OPCStatekWiertolet", kFacingRight, 0, "sprStatekWiertolet", 20},
      {"OFCStatekSmierdziel", kFacingLeft, 0, "sprStatekSmierdziel", 0},
      {"OFCStatekPila", kFacingLeft, 1, "sprStatekPila", 0},
  };
  FlyingShip(20, 20);
  for (const Row& row : rows) {
    // The start frame depends on the facing: the repairer facing left starts at frame 0, facing
    // right at frame 40.
    AObj* ship = Enemy<AObj>(row.tag, 160, 100, 0, row.facing, row.p4);
    EXPECT_EQ(ship->obj->sprite, SpriteId(row.sprite)) << row.tag;
    EXPECT_EQ(ship->obj->frame, row.frame) << row.tag << " facing " << row.facing;
    Discard(ship);
  }
}

TEST_F(PatrolShips, TheShooterFlagComesFromTheLevelLineExceptForTheSpikeShip) {
  FlyingShip(20, 20);
  // For the wasp, p4 alone decides: p4 1 gives a firing interval of 25, p4 0 none.
  EXPECT_EQ(Enemy<TurningShip>("OJCStatekOsa", 160, 100, 0, 0, 1)->interval, 25);
  EXPECT_EQ(Enemy<TurningShip>("OJCStatekOsa", 160, 120, 0, 0, 0)->interval, 0);
  // The spike ship gets p4 0 here, yet it is still a shooter, with its own interval of 33.
  auto* spike = Enemy<TurningShip>("OPCStatekKolec", 160, 140, 0, 0, 0);
  EXPECT_EQ(spike->shooter, 1) << "always a shooter";
  EXPECT_EQ(spike->interval, 33);
  // A counter below the interval means each ship starts part of the way into its firing cycle.
  EXPECT_LT(spike->obj->counter, 33) << "a random start phase";
  auto* copter = Enemy<TurningShip>("OPCStatekWiertolet", 160, 160, 0, 0, 1);
  EXPECT_EQ(copter->interval, 25);
  EXPECT_LT(copter->obj->counter, 25);
}

// Each kind's death: the big explosion, its debris, the wreck piece, a pick-up for a player short
// of ammunition, the fall of the wreck while the explosion plays, its removal at the explosion's
// mark, and the silence of its machine after.
TEST_F(PatrolShips, DieWithTheirBurstWreckPieceDropAndFall) {
  struct Row {
    const char* tag;
    int p4;
    int burst;                // 10: fragments and spinning pieces, 50: plates
    const char* wreckPiece;   // null: none
    int fall;                 // pixels a tick while the explosion plays
    const char* loop;         // null: silent
  } rows[] = {
      {"OFCStatekLufa", 0, 10, nullptr, 2, nullptr},
      {"OOCStatekUfo", 0, 10, nullptr, 2, nullptr},
      {"OFCStatekNaprawiacz", 0, 10, "sprStatekNaprawiacz@", 2, nullptr},
      {"OOCStatekNaprawiacz", 0, 10, nullptr, 2, nullptr},
      {"OJCStatekOsa", 1, 10, nullptr, 2, nullptr},
      {"OPCStatekKolec", 0, 50, nullptr, 2, "wiertolet2"},
      {"OPCStatekWiertolet", 0, 50, nullptr, 2, "wiertolet"},
      {"OFCStatekSmierdziel", 0, 10, nullptr, 2, nullptr},
      {"OFCStatekPila", 0, 10, "sprStatekPila@", 3, "pila"},
      {"OFCStatekPila", 1, 10, "sprStatekPila@", 3, "pila"},
  };
  // Sounds are loaded before any ship exists, so the loop checks below can find the samples.
  LoadShipSounds();
  PlayerShip* player = FlyingShip(20, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " p4 " + std::to_string(row.p4));
    // Emptied for every row so each death drops exactly one pick-up; the pick-ups are discarded at
    // the end of the row to keep that count at 1.
    player->ammo[0] = 0;
    // Plates from earlier rows may still be lying about, so only the increase is checked.
    int platesBefore = CountDebris("sprPOdl1") + CountDebris("sprPOdl2") + CountDebris("sprPOdl3");
    AObj* ship = Enemy<AObj>(row.tag, 160, 100, 0, kFacingLeft, row.p4);
    // One live tick so the ships with a machine sound start their loop before they die.
    Tick();
    if (row.loop != nullptr) {
      EXPECT_TRUE(IsPlaying(row.loop));
    }
    // A hit the test expects every kind to die of at difficulty 0.
    ship->obj->hitState = 40;
    Tick();
    // ASSERT, since every later check reads the dying ship.
    ASSERT_EQ(ship->obj->state, kEnemyDying);
    EXPECT_EQ(ship->obj->Kind(), kKindDying) << "harmless to touch";
    EXPECT_EQ(ship->obj->counter, 0) << "the explosion has not reached its mark";
    EXPECT_EQ(CountShots("sprWybuchBig"), 1) << "the big explosion";
    EXPECT_EQ(Living<OCUpgrade>().size(), 1u) << "ammunition for a player without";
    // Kinds with burst 50 throw five plates of the three plate sprites and no small explosions;
    // the others throw four small explosions.
    if (row.burst == 50) {
      EXPECT_EQ(CountDebris("sprPOdl1") + CountDebris("sprPOdl2") + CountDebris("sprPOdl3"), platesBefore + 5);
      EXPECT_TRUE(Living<OCEffWybuch>().empty());
    } else {
      EXPECT_EQ(Living<OCEffWybuch>().size(), 4u);
    }
    if (row.wreckPiece != nullptr) {
      EXPECT_EQ(CountDebris(row.wreckPiece), 1);
    }
    // A fresh hit value set on the wreck; it is still 9 after the tick because the dying ship no
    // longer uses it up.
    ship->obj->hitState = 9;
    int y = ship->obj->y;
    Tick();
    // The wreck falls 2 pixels a tick, or 3 for the saw ship.
    EXPECT_EQ(ship->obj->y, y + row.fall);
    EXPECT_EQ(ship->obj->hitState, 9) << "a wreck takes no more hits";
    // Waits at most 40 ticks for removal; a count above 0 shows the wreck outlived its first dying
    // tick.
    int ticks = TickUntil([&] { return ship->alive == 0; }, 40);
    EXPECT_EQ(ship->alive, 0);
    EXPECT_GT(ticks, 0) << "it stays while the explosion is young";
    EXPECT_FALSE(ship->obj->InUse());
    if (row.loop != nullptr) {
      EXPECT_FALSE(IsPlaying(row.loop)) << "its machine stops with it";
    }
    // Lets the previous ship's leftovers play out, then discards the pick-ups so the next row's
    // count starts at zero.
    Tick(40);  // the explosion, debris and pick-up play out or stay harmlessly
    for (OCUpgrade* pickup : Living<OCUpgrade>()) Discard(pickup);
  }
}

TEST_F(PatrolShips, ASawWreckStopsFallingOnTheGround) {
  FlyingShip(20, 20);
  Obj& ground = Thing(160, 0, "SprS_d1");
  ground.y = 124 + 100;  // rock from y 124 down
  auto* saw = Enemy<OFCStatekPila>("OFCStatekPila", 160, 100);
  saw->obj->hitState = 40;
  Tick();
  ASSERT_EQ(saw->obj->state, kEnemyDying);
  // Heights are recorded before each tick from the first dying tick on, so the list starts at the
  // height where the saw died.
  std::vector<int> heights;
  while (saw->alive != 0) {
    heights.push_back(saw->obj->y);
    Tick();
  }
  ASSERT_GE(heights.size(), 4u) << "the explosion plays long enough to see it land";
  EXPECT_EQ(heights.front(), 100);
  // Traced for the saw's 3-pixel fall: 100, then 103, then 106, after which it holds at 106 until
  // removed.
  EXPECT_EQ(heights[1], 103);
  EXPECT_EQ(heights.back(), 106) << "it stops once the rock is 20 pixels below, instead of sinking into it";
  EXPECT_EQ(heights[heights.size() - 2], 106);
}

// The patrol turns at the screen's limits and before rock 35 pixels ahead, whichever comes first;
// the saw ship patrolling up and down turns at its own limits.
TEST_F(PatrolShips, TurnAtTheLimitsAndBeforeRock) {
  struct Row {
    const char* tag;
    int p4;
    int facing;
    int x;
    int wallX;  // 0: none
  } rows[] = {
      {"OFCStatekNaprawiacz", 0, kFacingLeft, 80, 0},  {"OFCStatekNaprawiacz", 0, kFacingRight, 200, 260},
      {"OOCStatekNaprawiacz", 0, kFacingRight, 210, 0}, {"OOCStatekNaprawiacz", 0, kFacingLeft, 150, 90},
      {"OJCStatekOsa", 0, kFacingLeft, 80, 0},          {"OJCStatekOsa", 1, kFacingRight, 150, 210},
      {"OPCStatekKolec", 0, kFacingRight, 210, 0},      {"OPCStatekKolec", 0, kFacingLeft, 150, 90},
      {"OPCStatekWiertolet", 0, kFacingLeft, 80, 0},    {"OPCStatekWiertolet", 0, kFacingRight, 150, 210},
      {"OFCStatekSmierdziel", 0, kFacingLeft, 70, 0},   {"OFCStatekSmierdziel", 0, kFacingRight, 150, 200},
      {"OFCStatekPila", 0, kFacingRight, 210, 0},       {"OFCStatekPila", 0, kFacingLeft, 150, 90},
  };
  FlyingShip(20, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " facing " + std::to_string(row.facing) + " wall " + std::to_string(row.wallX));
    // A wall is built only for rows that name one, and it is killed at the end of the row.
    Obj* wall = row.wallX != 0 ? &Wall(row.wallX) : nullptr;
    AObj* ship = Enemy<AObj>(row.tag, row.x, 100, 0, row.facing, row.p4);
    // Starts above any real gap, so the first sample replaces it.
    int nearest = 1000;
    int ticks = TickUntil([&] {
      // The distance to the wall if there is one, otherwise the distance left to the patrol limit
      // in the direction of travel; it goes negative once the ship has passed the limit.
      int gap = row.wallX != 0 ? std::abs(ship->obj->x - row.wallX)
                               : (row.facing == kFacingLeft ? ship->obj->x - kPatrolLeftLimit : kPatrolRightLimit - ship->obj->x);
      nearest = std::min(nearest, gap);
      // drawFlags holds the facing, so the ship has turned once it differs from the starting
      // value.
      return ship->obj->drawFlags != row.facing;
    });
    EXPECT_LT(ticks, 200) << "it turned";
    if (wall != nullptr) {
      // Allows 3 pixels of slack for the last step taken before the turn.
      EXPECT_GE(nearest, kPatrolLookAhead + 10 - 3) << "it turned 35 pixels before the rock's face";
    } else {
      // The ship may overshoot the limit by up to 3 pixels in its last step.
      EXPECT_GE(nearest, -3) << "it turned at the limit";
    }
    Discard(ship);
    if (wall != nullptr) KillObj(wall);
  }
}

TEST_F(PatrolShips, TheVerticalSawTurnsAtItsOwnLimits) {
  FlyingShip(20, 20);
  // For the vertical saw, facing left means up: it starts at y 80 with its upper limit at 65, and
  // facing right it starts at y 130 with its lower limit at 150.
  for (auto [facing, y, limit] : {std::tuple{kFacingLeft, 80, 65}, std::tuple{kFacingRight, 130, 150}}) {
    auto* saw = Enemy<OFCStatekPila>("OFCStatekPila", 160, y, 0, facing, 1);
    int extreme = y;
    TickUntil([&] {
      // Tracks the highest point reached going up and the lowest going down, until the turn shows
      // in drawFlags.
      extreme = facing == kFacingLeft ? std::min(extreme, saw->obj->y) : std::max(extreme, saw->obj->y);
      return saw->obj->drawFlags != facing;
    });
    EXPECT_NE(saw->obj->drawFlags, facing);
    EXPECT_EQ(saw->obj->x, 160) << "up and down only";
    // The turning point must lie within 2 pixels of the limit.
    EXPECT_LE(std::abs(extreme - limit), 2) << "facing " << facing;
    Discard(saw);
  }
}

// A hit from behind that the ship survives turns the ships whose rule allows it: the spike ship
// always, the others when they shoot or their difficulty value itself is above 1 (a negative one,
// the top grade elsewhere, is not).
TEST_F(PatrolShips, TurnTowardsWhoeverShootsThemFromBehind) {
  struct Row {
    const char* tag;
    int difficulty;
    int p4;
    int damage;
    int state;
  } rows[] = {
      {"OJCStatekOsa", 0, 0, 1, kEnemyActive},        {"OJCStatekOsa", 1, 0, 1, kEnemyActive},
      {"OJCStatekOsa", 2, 0, 1, kEnemyTurning},       {"OJCStatekOsa", 0, 1, 1, kEnemyTurning},
      {"OJCStatekOsa", -1, 0, 1, kEnemyActive},       {"OPCStatekKolec", 0, 0, 1, kEnemyTurning},
      {"OPCStatekWiertolet", 0, 0, 1, kEnemyActive},  {"OPCStatekWiertolet", 0, 1, 1, kEnemyTurning},
      {"OPCStatekWiertolet", 5, 0, 1, kEnemyTurning}, {"OPCStatekKolec", 0, 0, 20, kEnemyDying},
      {"OFCStatekNaprawiacz", 7, 0, 1, kEnemyActive}, {"OFCStatekLufa", 7, 0, 1, kEnemyActive},
  };
  // The player is to the right at x 250 and every ship below faces left, so the hit comes from
  // behind.
  FlyingShip(250, 100);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " S " + std::to_string(row.difficulty) + " p4 " + std::to_string(row.p4));
    AObj* ship = Enemy<AObj>(row.tag, 160, 100, row.difficulty, kFacingLeft, row.p4);
    // A damage of 1 is survived; the spike ship row with damage 20 dies instead of turning.
    ship->obj->hitState = row.damage;
    Tick();
    EXPECT_EQ(ship->obj->state, row.state);
    Discard(ship);
    // Blasts left by a hit are cleared so they cannot touch the next row's ship.
    for (OCWybuch* blast : Living<OCWybuch>()) Discard(blast);
  }
  // Facing right, this ship already faces the player, so the same hit changes nothing.
  auto* ahead = Enemy<AObj>("OPCStatekKolec", 160, 100, 0, kFacingRight);
  ahead->obj->hitState = 1;
  Tick();
  EXPECT_EQ(ahead->obj->state, kEnemyActive) << "the player is ahead of it already";
}

TEST_F(PatrolShips, TurningShipsPlayTheirTurnAndComeOutFacingTheOtherWay) {
  struct Row {
    const char* tag;
    int facing;
    int endFrame;
  } rows[] = {
      {"OJCStatekOsa", kFacingLeft, 10},        {"OJCStatekOsa", kFacingRight, 0},
      {"OPCStatekKolec", kFacingLeft, 15},      {"OPCStatekKolec", kFacingRight, 5},
      {"OPCStatekWiertolet", kFacingLeft, 19},  {"OPCStatekWiertolet", kFacingRight, 10},
      {"OOCStatekNaprawiacz", kFacingLeft, 10}, {"OOCStatekNaprawiacz", kFacingRight, 0},
      {"OFCStatekNaprawiacz", kFacingLeft, 40}, {"OFCStatekNaprawiacz", kFacingRight, 20},
  };
  FlyingShip(20, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " facing " + std::to_string(row.facing));
    AObj* ship = Enemy<AObj>(row.tag, 160, 100, 0, row.facing);
    // A few plain patrol ticks before the turn is forced.
    Tick(3);
    // Sets the turning state directly, without a hit.
    SetState(ship->obj, kEnemyTurning);
    int ticks = 0;
    // The 100-tick cap keeps a ship that never finishes its turn from hanging the test.
    while (ship->obj->state == kEnemyTurning && ticks < 100) {
      EXPECT_EQ(ship->obj->drawFlags, row.facing) << "the facing flips only when the turn is done";
      int x = ship->obj->x;
      Tick();
      ++ticks;
      EXPECT_EQ(ship->obj->x, x) << "it stands while turning";
    }
    EXPECT_EQ(ship->obj->state, kEnemyActive);
    EXPECT_NE(ship->obj->drawFlags, row.facing);
    // The turn ends on the frame the other facing starts on: the repairer turning from left ends
    // at 40, its start frame facing right.
    EXPECT_EQ(ship->obj->frame, row.endFrame);
    EXPECT_GT(ticks, 2) << "an animation, not a jump";
    Discard(ship);
  }
}

// The machines' sounds: shared by every ship of a kind, so the first one gone silences them all
// until the next update of another; and silent once the player has left the location.
TEST_F(PatrolShips, TheFirstShipOfAKindGoneSilencesItsMachineForAll) {
  LoadShipSounds();
  FlyingShip(20, 20);
  for (auto [tag, loop] : {std::pair{"OFCStatekPila", "pila"}, std::pair{"OPCStatekWiertolet", "wiertolet"},
                           std::pair{"OPCStatekKolec", "wiertolet2"}}) {
    SCOPED_TRACE(tag);
    // Two ships of the same kind share one machine sound.
    AObj* first = Enemy<AObj>(tag, 100, 60);
    AObj* second = Enemy<AObj>(tag, 200, 140);
    // The test relies on the first ship sitting in the lower slot.
    ASSERT_LT(SlotOf(first), SlotOf(second));
    Tick();
    ASSERT_TRUE(IsPlaying(loop));
    second->obj->hitState = 40;
    // Waits at most 40 ticks for the second ship to be removed after its fatal hit.
    TickUntil([&] { return second->alive == 0; }, 40);
    ASSERT_EQ(second->alive, 0);
    EXPECT_FALSE(IsPlaying(loop)) << "stopped by the one removed";
    Tick();
    EXPECT_TRUE(IsPlaying(loop)) << "started again by the one that flies on";
    // The first ship is now killed too; with entered set, the next tick removes its wreck at once,
    // without waiting for the explosion.
    first->obj->hitState = 40;
    Tick();
    theWorld->current->entered = 1;
    Tick();
    EXPECT_EQ(first->alive, 0) << "a wreck goes when the location is entered again";
    EXPECT_FALSE(IsPlaying(loop)) << "and its machine with it";
    // Cleared again, and the leftovers are let play out before the next kind.
    theWorld->current->entered = 0;
    Tick(40);
  }
}

TEST_F(PatrolShips, TheirMachinesFallSilentWhenThePlayerLeavesTheLocation) {
  LoadShipSounds();
  // The player at x 300, away from the three ships.
  FlyingShip(300, 100);
  Enemy<AObj>("OFCStatekPila", 100, 60);
  Enemy<AObj>("OPCStatekWiertolet", 100, 100);
  Enemy<AObj>("OPCStatekKolec", 100, 140);
  Tick();
  for (const char* loop : {"pila", "wiertolet", "wiertolet2"}) ASSERT_TRUE(IsPlaying(loop)) << loop;
  // A second location is made at (0, 1) so the player has somewhere to enter.
  theWorld->locations[0][1] = NewLocation(0, 1);
  theWorld->Enter(0, 1);
  Tick(3);
  for (const char* loop : {"pila", "wiertolet", "wiertolet2"}) EXPECT_FALSE(IsPlaying(loop)) << loop;
}

}  // namespace

// How each patrol ship attacks: the repairers' dash, the flies' and the spike ship's shots, the
// drill copter's hover, the stinker's bombs and charge, the saw ship's lunges.
#include <cmath>

#include "enemies/projectiles/enemy_shots.h"
#include "ships_test_support.h"

namespace {

using ships_test::ShipsWorld;

class ShipAttacks : public ShipsWorld {};

// Both repairers: a player ahead, near enough along and across, starts a dash that speeds up by
// 0.4 a tick past 10, then slows by 0.3 a tick back to the cruising speed; while it lasts nothing
// starts it again.
TEST_F(ShipAttacks, RepairersDashAtAPlayerAheadAndAreNotRetriggeredWhileDashing) {
  PlayerShip* player = FlyingShip(20, 100);
  for (const char* tag : {"OFCStatekNaprawiacz", "OOCStatekNaprawiacz"}) {
    SCOPED_TRACE(tag);
    auto* repairer = Enemy<RepairerShip>(tag, 200, 80, 0, kFacingLeft);
    player->obj->y = 140;  // 60 across: too far
    Tick();
    EXPECT_EQ(repairer->dash, 0);
    EXPECT_EQ(repairer->obj->x, 198) << "cruising at 2";
    player->obj->y = 100;  // 20 across, 178 along: too far along
    Tick();
    EXPECT_EQ(repairer->dash, 0);
    repairer->obj->x = 160;  // 140 along
    Tick();
    ASSERT_EQ(repairer->dash, 2);
    EXPECT_FLOAT_EQ(repairer->speed, 2.4f);
    EXPECT_EQ(repairer->obj->x, 157) << "x - 2.4, truncated";
    float top = 0;
    std::vector<int> phases;
    for (int i = 0; i < 80 && repairer->dash != 0; ++i) {
      repairer->obj->x = 160;  // keep it in the open, the player ahead
      TickHolding(20, 100);
      top = std::max(top, repairer->speed);
      if (phases.empty() || phases.back() != repairer->dash) phases.push_back(repairer->dash);
    }
    EXPECT_EQ(phases, (std::vector<int>{2, 1, 0})) << "up, down, cruising: never up again on the way down";
    EXPECT_GT(top, 10.0f);
    EXPECT_LT(top, 10.5f);
    EXPECT_FLOAT_EQ(repairer->speed, 2.0f) << "back to the speed it had";
    TickHolding(20, 100);
    EXPECT_EQ(repairer->dash, 2) << "cruising again, the player still ahead: a new dash";
    DiscardAllButThePlayer();
  }
}

TEST_F(ShipAttacks, ARepairerComesOutOfATurnSlowingDown) {
  FlyingShip(20, 20);
  for (const char* tag : {"OFCStatekNaprawiacz", "OOCStatekNaprawiacz"}) {
    SCOPED_TRACE(tag);
    auto* repairer = Enemy<RepairerShip>(tag, 62, 100, 5, kFacingLeft);  // speed 3
    repairer->speed = 7.5f;
    repairer->dash = 2;
    TickUntil([&] { return repairer->obj->drawFlags == kFacingRight; });
    ASSERT_EQ(repairer->obj->drawFlags, kFacingRight);
    EXPECT_EQ(repairer->dash, 1) << "slowing after the turn";
    int x = repairer->obj->x;
    float speed = repairer->speed;
    EXPECT_GT(speed, 7.5f) << "it had sped up on the way into the turn";
    Tick();
    EXPECT_FLOAT_EQ(repairer->speed, speed - 0.3f);
    EXPECT_EQ(repairer->obj->x, static_cast<int>(static_cast<float>(x) + repairer->speed));
    TickUntil([&] { return repairer->dash == 0; });
    EXPECT_FLOAT_EQ(repairer->speed, 3.0f);
    DiscardAllButThePlayer();
  }
}

TEST_F(ShipAttacks, TheRepairerFullTurnRushesToItsTurnFramesFirst) {
  FlyingShip(20, 20);
  auto* repairer = Enemy<RepairerShip>("OFCStatekNaprawiacz", 160, 100, 0, kFacingRight);
  repairer->obj->frame = 55;
  SetState(repairer->obj, kEnemyTurning);
  Tick();
  EXPECT_EQ(repairer->obj->frame, 52) << "three frames a tick back to 40";
  TickUntil([&] { return repairer->obj->frame == 40; }, 10);
  Tick(2);
  EXPECT_LT(repairer->obj->frame, 40) << "then the turn itself at its delay";
  TickUntil([&] { return repairer->obj->state == kEnemyActive; });
  EXPECT_EQ(repairer->obj->frame, 20);
  EXPECT_EQ(repairer->obj->drawFlags, kFacingLeft);
}

TEST_F(ShipAttacks, OnlyTheRedFlyShootsAheadEveryTwentyFiveTicks) {
  FlyingShip(20, 20);
  auto* red = Enemy<TurningShip>("OJCStatekOsa", 100, 100, 0, kFacingRight, 1);
  auto* plain = Enemy<TurningShip>("OJCStatekOsa", 160, 150, 0, kFacingLeft, 0);
  red->obj->counter = 0;
  std::vector<int> shotTicks;
  for (int tick = 1; tick <= 50; ++tick) {
    int before = static_cast<int>(Living<OJCPociskOsa>().size());
    Tick();
    std::vector<OJCPociskOsa*> shots = Living<OJCPociskOsa>();
    if (static_cast<int>(shots.size()) > before) {
      shotTicks.push_back(tick);
      const Obj& shot = *theWorld->current->aobjs[theWorld->lastAObj]->obj;
      EXPECT_EQ(shot.counter, 0) << "rightwards";
      EXPECT_EQ(shot.y, 103);
      EXPECT_GE(shot.x, red->obj->x + 23) << "from its jaws";
    }
  }
  EXPECT_EQ(shotTicks, (std::vector<int>{25, 50}));
  EXPECT_EQ(plain->interval, 0);
}

TEST_F(ShipAttacks, TheSpikeShipThrowsASpearEveryThirtyThreeTicks) {
  LoadShipSounds();
  FlyingShip(20, 20);
  for (auto [facing, dx, angle, flip] : {std::tuple{kFacingLeft, -26, 180, 1}, std::tuple{kFacingRight, 20, 0, 0}}) {
    auto* spike = Enemy<TurningShip>("OPCStatekKolec", 160, 100, 0, facing);
    spike->obj->counter = 31;
    Tick();
    EXPECT_EQ(Living<OFCPociskDzialko>().size(), 0u);
    Tick();
    ASSERT_EQ(Living<OFCPociskDzialko>().size(), 1u);
    const Obj& spear = *Living<OFCPociskDzialko>()[0]->obj;
    EXPECT_EQ(spear.sprite, SpriteId("sprPociskDzida"));
    EXPECT_EQ(spear.drawFlags, flip) << "the spear points the way it flies";
    EXPECT_EQ(spear.counter, angle);
    EXPECT_EQ(spear.y, 100);
    int muzzle = spike->obj->x + dx;
    EXPECT_LE(std::abs(spear.x - muzzle), 6) << "from the nose, perhaps one step on";
    EXPECT_TRUE(IsPlaying("strzal_cave"));
    EXPECT_EQ(spike->obj->counter, 0);
    Tick(32);
    EXPECT_EQ(spike->obj->counter, 32) << "none more before the next 33 ticks";
    Tick();
    EXPECT_EQ(spike->obj->counter, 0);
    EXPECT_NE(dynamic_cast<OFCPociskDzialko*>(theWorld->current->aobjs[theWorld->lastAObj]), nullptr) << "the next";
    DiscardAllButThePlayer();
  }
}

// Held 35 to 50 pixels above or below the player and within 50 along, the copter stays put, turns
// to face him when he is behind, and still turns before rock; the shooting variant never fires.
TEST_F(ShipAttacks, TheDrillCopterHoversNearThePlayer) {
  FlyingShip(140, 140);
  auto* copter = Enemy<TurningShip>("OPCStatekWiertolet", 160, 100, 0, kFacingLeft, 1);
  for (int i = 0; i < 5; ++i) {
    TickHolding(140, 140);
    EXPECT_EQ(copter->obj->x, 160) << "hovering 40 above, 20 along";
  }
  EXPECT_EQ(copter->obj->state, kEnemyActive) << "the player is ahead";
  TickHolding(190, 140);
  EXPECT_EQ(copter->obj->state, kEnemyTurning) << "the player got behind it";
  for (int i = 0; i < 60 && copter->obj->state != kEnemyActive; ++i) TickHolding(190, 140);
  EXPECT_EQ(copter->obj->drawFlags, kFacingRight);
  EXPECT_EQ(copter->obj->x, 160);
  TickHolding(190, 130);
  EXPECT_EQ(copter->obj->x, 162) << "30 across: patrolling";
  TickHolding(190, 155);
  EXPECT_EQ(copter->obj->x, 164) << "55 across: patrolling";
  TickHolding(220, 140);
  EXPECT_EQ(copter->obj->x, 166) << "56 along: patrolling";
}

TEST_F(ShipAttacks, AHoveringCopterStillTurnsBeforeRock) {
  FlyingShip(140, 140);
  Wall(110);
  auto* copter = Enemy<TurningShip>("OPCStatekWiertolet", 150, 100, 0, kFacingLeft);
  TickHolding(140, 140);
  EXPECT_EQ(copter->obj->x, 150);
  EXPECT_EQ(copter->obj->state, kEnemyTurning) << "rock 35 ahead";
}

TEST_F(ShipAttacks, TheDrillCoptersShootingVariantNeverFires) {
  FlyingShip(150, 140);
  auto* copter = Enemy<TurningShip>("OPCStatekWiertolet", 160, 100, 7, kFacingLeft, 1);
  int highest = 0;
  for (int i = 0; i < 120; ++i) {
    Tick();
    highest = std::max(highest, copter->obj->counter);
  }
  EXPECT_EQ(highest, 24) << "its counter wraps at 25";
  EXPECT_TRUE(Living<OFCPociskDzialko>().empty());
  EXPECT_TRUE(Living<OJCPociskOsa>().empty());
  EXPECT_TRUE(Living<OFCPociskLufa>().empty());
}

// The stinker's bomb run: after 30 ticks of patrol it opens its hatch (frame 9), a bomb
// materialises 12 below it, falls from 18 below when the materialisation shows frame 12, and the
// ship rises 2 pixels; then the hatch plays out and it patrols again from frame 9.
TEST_F(ShipAttacks, TheStinkerMaterialisesABombEveryBombRun) {
  FlyingShip(20, 20);
  auto* stinker = Enemy<OFCStatekSmierdziel>("OFCStatekSmierdziel", 150, 100);
  TickUntil([&] { return stinker->obj->state == 3; }, 60);
  ASSERT_EQ(stinker->obj->state, 3);
  EXPECT_EQ(stinker->obj->frame, 9);
  const Obj* swirl = stinker->Materialisation();
  ASSERT_NE(swirl, nullptr);
  EXPECT_EQ(swirl->sprite, SpriteId("sprSmierdzMaterjalizacja"));
  EXPECT_EQ(swirl->x, stinker->obj->x);
  EXPECT_EQ(swirl->y, 112);
  EXPECT_EQ(stinker->timer, 0);
  int x = stinker->obj->x;
  TickUntil([&] { return !Living<OFCPociskSmierdziel>().empty(); }, 80);
  ASSERT_EQ(Living<OFCPociskSmierdziel>().size(), 1u);
  const Obj& bomb = *Living<OFCPociskSmierdziel>()[0]->obj;
  EXPECT_EQ(bomb.counter, 270) << "straight down";
  EXPECT_EQ(bomb.x, x);
  EXPECT_GE(bomb.y, 118);
  EXPECT_EQ(stinker->obj->x, x) << "it holds still while bombing";
  TickUntil([&] { return stinker->Materialisation() == nullptr; }, 10);
  EXPECT_EQ(stinker->Materialisation(), nullptr);
  EXPECT_FALSE(swirl->InUse()) << "the swirl is gone";
  EXPECT_EQ(stinker->obj->y, 98);
  TickUntil([&] { return stinker->obj->state == kEnemyActive; }, 40);
  EXPECT_EQ(stinker->obj->state, kEnemyActive);
  EXPECT_EQ(stinker->obj->frame, 9);
  Tick();
  EXPECT_NE(stinker->obj->x, x) << "patrolling again";
}

// Once hit, the stinker charges at twice its speed to where the player was (kept within the
// patrol limits), bombs there and clears its hit mark; a hit during that run marks it again, and it
// charges anew afterwards.
TEST_F(ShipAttacks, AStinkerChargesWhenHitAndAgainAfterEveryRunItWasHitIn) {
  PlayerShip* player = FlyingShip(290, 20);
  auto* stinker = Enemy<OFCStatekSmierdziel>("OFCStatekSmierdziel", 120, 100, 0, kFacingLeft);
  Tick(3);
  stinker->obj->hitState = 1;
  Tick();
  EXPECT_EQ(stinker->obj->state, 4);
  EXPECT_EQ(stinker->energy, 14);
  EXPECT_NE(stinker->obj->flags & kObjWasHit, 0);
  int x = stinker->obj->x;
  Tick();
  EXPECT_EQ(stinker->targetX, 230) << "the player's x kept within the limits";
  EXPECT_EQ(stinker->obj->drawFlags, kFacingRight);
  EXPECT_EQ(stinker->obj->x, x + 4);
  TickUntil([&] { return stinker->obj->state == 3; }, 60);
  ASSERT_EQ(stinker->obj->state, 3);
  EXPECT_GE(stinker->obj->x, 230);
  EXPECT_LE(stinker->obj->x, 230 + 4 * 4) << "it stops while its hatch opens";
  EXPECT_EQ(stinker->obj->flags & kObjWasHit, 0) << "the mark is cleared as the run starts";
  EXPECT_EQ(stinker->targetX, 0);
  stinker->obj->hitState = 1;
  player->obj->x = 100;
  Tick();
  EXPECT_EQ(stinker->obj->state, 3) << "a hit does not break off a bomb run";
  EXPECT_NE(stinker->obj->flags & kObjWasHit, 0);
  TickUntil([&] { return stinker->obj->state != 3; }, 80);
  Tick();
  EXPECT_EQ(stinker->obj->state, 4) << "charging again";
  Tick();
  EXPECT_EQ(stinker->targetX, 100);
  EXPECT_EQ(stinker->obj->drawFlags, kFacingLeft);
}

TEST_F(ShipAttacks, AStinkerWithoutAMarkGoesBackToItsPatrolAfterTheRun) {
  FlyingShip(290, 20);
  auto* stinker = Enemy<OFCStatekSmierdziel>("OFCStatekSmierdziel", 120, 100, 0, kFacingLeft);
  stinker->obj->hitState = 1;
  Tick();
  TickUntil([&] { return stinker->obj->state == 3; }, 60);
  TickUntil([&] { return stinker->obj->state != 3; }, 80);
  Tick(5);
  EXPECT_EQ(stinker->obj->state, kEnemyActive);
}

TEST_F(ShipAttacks, AStinkerDestroyedMidRunTakesItsSwirlWithIt) {
  FlyingShip(20, 20);
  auto* stinker = Enemy<OFCStatekSmierdziel>("OFCStatekSmierdziel", 150, 100);
  TickUntil([&] { return stinker->obj->state == 3; }, 60);
  const Obj* swirl = stinker->Materialisation();
  ASSERT_NE(swirl, nullptr);
  stinker->obj->hitState = 15;
  Tick();
  EXPECT_EQ(stinker->obj->state, kEnemyDying);
  TickUntil([&] { return stinker->alive == 0; }, 40);
  EXPECT_EQ(stinker->alive, 0);
  EXPECT_FALSE(swirl->InUse());
}

TEST_F(ShipAttacks, TheSawShipWaitsThirtyFiveTicksBeforeItsFirstLunge) {
  FlyingShip(160, 130);
  auto* saw = Enemy<OFCStatekPila>("OFCStatekPila", 160, 100, 0, kFacingLeft, 0);
  int ticks = 0;
  while (saw->lungeDir == 0 && ticks < 60) {
    TickHolding(saw->obj->x, 130);  // 30 below it all along
    ++ticks;
  }
  EXPECT_EQ(ticks, 36);
  EXPECT_EQ(saw->lungeDir, 1) << "down, towards the player";
}

// A horizontal patroller lunges down or up (speeding up by 9 % a tick, from half its speed) 40
// pixels, then comes back slowing by 2 % a tick but never below its speed, to the line it left;
// upwards it also turns back when the player is near the top of the screen.
TEST_F(ShipAttacks, AHorizontalSawLungesAcrossItsPathAndBack) {
  struct Row {
    int sawY;
    int playerY;
    int direction;
    int deepest;  // from the line it left, signed
  } rows[] = {{100, 130, 1, 41}, {100, 60, 2, -41}, {55, 10, 2, -1}};
  FlyingShip(20, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.playerY);
    auto* saw = Enemy<OFCStatekPila>("OFCStatekPila", 160, row.sawY, 0, kFacingLeft, 0);
    saw->cooldown = 0;
    TickHolding(160, row.playerY);
    ASSERT_EQ(saw->lungeDir, row.direction);
    EXPECT_EQ(saw->startY, row.sawY);
    int deepest = saw->obj->y - row.sawY;
    int ticks = 0;
    while (saw->lungeDir != 0 && ticks < 200) {
      TickHolding(20, row.playerY);  // out of reach: no second lunge
      ++ticks;
      int depth = saw->obj->y - row.sawY;
      if (std::abs(depth) > std::abs(deepest)) deepest = depth;
    }
    EXPECT_LT(ticks, 200);
    EXPECT_EQ(saw->obj->y, row.sawY) << "back on its line";
    EXPECT_NEAR(deepest, row.deepest, 3);
    EXPECT_LT(saw->obj->x, 160 - ticks) << "patrolling on all along";
    DiscardAllButThePlayer();
  }
}

// A vertical patroller jabs left or right: 20 pixels out, fast at first, and back.
TEST_F(ShipAttacks, AVerticalSawLungesSidewaysAndCanDoItAgain) {
  PlayerShip* player = FlyingShip(20, 20);
  for (auto [playerX, direction, sign] : {std::tuple{200, 2, 1}, std::tuple{160, 2, 1}, std::tuple{120, 1, -1}}) {
    SCOPED_TRACE(playerX);
    player->obj->x = playerX;
    auto* saw = Enemy<OFCStatekPila>("OFCStatekPila", 160, 100, 0, kFacingLeft, 1);
    saw->cooldown = 0;
    for (int lunge = 0; lunge < 2; ++lunge) {
      player->obj->y = saw->obj->y;
      TickUntil([&] { return saw->lungeDir != 0; }, 5);
      ASSERT_EQ(saw->lungeDir, direction) << "lunge " << lunge;
      EXPECT_EQ(saw->startX, 160);
      EXPECT_EQ(saw->obj->x, static_cast<int>(160.0f + static_cast<float>(sign) * 5.6f)) << "8 x 0.7 at once";
      int farthest = 0;
      player->obj->y = saw->obj->y + 100;  // away while it comes back
      TickUntil([&] {
        farthest = std::max(farthest, sign * (saw->obj->x - 160));
        return saw->lungeDir == 0;
      });
      EXPECT_GT(farthest, 20);
      EXPECT_LE(farthest, 26);
      EXPECT_EQ(saw->obj->x, 160);
    }
    DiscardAllButThePlayer();
  }
}

}  // namespace

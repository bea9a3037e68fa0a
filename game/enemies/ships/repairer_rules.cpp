// What both repairers share: their start, the dash at a player ahead, the end of a turn, and the
// damage step.
#include <cmath>
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr int kDashReachX = 150;
constexpr int kDashReachY = 30;
constexpr float kDashTopSpeed = 10.0f;
constexpr float kDashSpeedUp = 0.4f;
constexpr float kDashSlowDown = 0.3f;

constexpr int kCruising = 0;
constexpr int kSlowingDown = 1;
constexpr int kSpeedingUp = 2;

}  // namespace

void RepairerShip::StartRepairer(const char* sprite, int frameFacingRight) {
  SetSprite(obj, sprite);
  dash = kCruising;
  // A ship facing left starts on frame 0; only a right-facing one uses the given frame.
  SetFrame(obj, obj->drawFlags == kFacingRight ? frameFacingRight : 0);
  difficulty = obj->state;
  ShipGrade grade = RepairerGradeOf(difficulty);
  speed = static_cast<float>(grade.speed);
  energy = grade.energy;
  animDelay = grade.animDelay;
  // baseSpeed holds the cruising speed that the slow-down in DashAndMove stops at.
  baseSpeed = static_cast<int32_t>(speed);
  SetState(obj, kEnemyActive);
}

void RepairerShip::DashAndMove(const char* sound) {
  const Obj* player = PlayerObj();
  // A dash starts only while cruising, with the player ahead and closer than 150 in x and 30 in y;
  // baseSpeed is re-taken from the current speed at that moment.
  if (dash == kCruising && player != nullptr && PlayerAhead(*obj, *player) &&
      std::abs(obj->x - player->x) < kDashReachX && std::abs(obj->y - player->y) < kDashReachY) {
    dash = kSpeedingUp;
    baseSpeed = static_cast<int32_t>(speed);
    if (sound != nullptr) PlaySound(sound);
  }
  if (dash == kSpeedingUp) {
    // Speed still rises by 0.4 while it is at most 10, so it ends a little above 10 and slowing
    // begins on the next tick.
    if (speed <= kDashTopSpeed) speed += kDashSpeedUp;
    else dash = kSlowingDown;
  } else if (dash == kSlowingDown) {
    speed -= kDashSlowDown;
    // Once below baseSpeed the speed is clamped back to it and the ship cruises again, so a new
    // dash can trigger.
    if (speed < static_cast<float>(baseSpeed)) {
      speed = static_cast<float>(baseSpeed);
      dash = kCruising;
    }
  }
  float step = obj->drawFlags == kFacingRight ? speed : -speed;
  // The move truncates toward zero: x 100 at speed 2.4 gives 102 facing right and 97 facing left.
  obj->x = static_cast<int32_t>(std::trunc(static_cast<float>(obj->x) + step));
  PatrolCheck(this);
}

void RepairerShip::EndTurn() {
  TurnAround(this);
  // Setting slowing after every turn bleeds off any dash speed; at base speed the first step
  // clamps straight back and returns to cruising.
  dash = kSlowingDown;
}

void RepairerShip::DamageAndReentry(void (*death)(RepairerShip*)) {
  if (TakeHits(*obj, energy)) {
    death(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

/*
 * Turns the boss's cannon one frame per step towards the player and decides when the boss may
 * fire. It spawns each shell at the muzzle, found from the frame offsets of the gun and of its
 * marker sprite.
 */
#include "enemies/boss/boss_cannon.h"

#include <cstdlib>

#include "enemies/aiming.h"
#include "enemies/firing.h"
#include "world/animation.h"

namespace {

constexpr int kTurnDelay = 1;
constexpr int kDegreesPerFrame = 10;
constexpr int kFirstArcFrom = 100;
constexpr int kFirstArcTo = 200;
constexpr int kSecondArcFrom = 270;
constexpr int kSecondArcTo = 360;

}  // namespace

int CannonDirection(int angle) {
  int turned = angle - 180;
  // E.g. angle 30 gives -150, wrapped to 210 (frame 21); angle 200 gives 20 (frame 2).
  return turned < 0 ? 360 - std::abs(turned) : turned;
}

void TurnCannon(Obj& cannon, int direction) {
  int current = kDegreesPerFrame * cannon.frame;
  int straight = std::abs(current - direction);
  int forwardOverWrap = std::abs(360 - current) + direction;
  int backwardOverWrap = std::abs(360 - direction) + current;
  // E.g. frame 35 (350) turning towards 10: straight is 340, forward over the wrap 20 and backward
  // 700, so one forward loop step is taken. When the two wraps tie and neither is beaten by
  // straight, the cannon stays.
  if (straight < forwardOverWrap && straight < backwardOverWrap) {
    AnimToward(&cannon, direction / kDegreesPerFrame, kTurnDelay);
  } else if (backwardOverWrap > forwardOverWrap) {
    AnimLoop(&cannon, kTurnDelay);
  } else if (backwardOverWrap < forwardOverWrap) {
    AnimBackLoop(&cannon, kTurnDelay);
  }
}

bool InFiringArc(int phase) {
  return (phase > kFirstArcFrom && phase < kFirstArcTo) || (phase > kSecondArcFrom && phase < kSecondArcTo);
}

MuzzlePoint CannonMuzzle(const Obj& boss, const Obj& cannon) {
  FrameOffsets gun = OffsetsOf(cannon.sprite, cannon.frame);
  FrameOffsets marker = OffsetsOf("sprBossDzialkoOrigin", cannon.frame);
  return {boss.x + gun.originX - marker.originX, boss.y - marker.originY2 - gun.originY};
}

void FireCannon(const Obj& boss, const Obj& cannon, int angle) {
  MuzzlePoint muzzle = CannonMuzzle(boss, cannon);
  Shot shot;
  shot.tag = "OFCPociskDzialko";
  shot.sprite = "sprBossPocisk";
  shot.x = muzzle.x;
  shot.y = muzzle.y;
  shot.angle = angle;
  shot.speed = kCannonShellSpeed;
  Fire(shot);
}

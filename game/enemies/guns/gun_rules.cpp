/*
 * Implements the gun helpers: firing shells through Fire, the burst when a gun dies, the change to
 * a wreck, muzzle points read from marker sprites' frame offsets, and collision-map scans that
 * find ceilings, floors and walls. GunBurst expects the death burst to leave its explosion as the
 * world's newest behaviour, and WreckGun builds on GunBurst. Every scan stops on kTagSolid only
 * and probes in 2-pixel steps, except WallAlong, which uses the step it is given.
 */
#include "enemies/guns/gun_rules.h"

#include "enemies/aiming.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"

namespace {

constexpr int kScanStep = 2;
constexpr int kCeilingScanFrom = 98;
constexpr int kCeilingScanTo = -22;
constexpr int kFloorScanFrom = 102;
constexpr int kFloorScanTo = 222;
constexpr int kWallScanLeftmost = -10;
constexpr int kWallScanRightmost = 330;

constexpr int kMountScanDx = 6;

bool Solid(int x, int y) { return MapTagAt(x, y) == kTagSolid; }

// Counts probes up to and including the first solid one: rock at y 94 gives probes at 98, 96 and
// 94, so 6. With no rock there are 61 probes, giving 122.
int CeilingScanLength(int x) {
  int probes = 0;
  for (int y = kCeilingScanFrom; y >= kCeilingScanTo; y -= kScanStep) {
    ++probes;
    if (Solid(x, y)) break;
  }
  return 2 * probes;
}

}  // namespace

// Damage, frame and drawFlags stay 0, so the projectile class's default damage applies.
void FireShell(const char* tag, GunPoint from, int angle, int speed) {
  Shot shot;
  shot.tag = tag;
  shot.sprite = "sprPociskDzialko";
  shot.x = from.x;
  shot.y = from.y;
  shot.angle = angle;
  shot.speed = speed;
  Fire(shot);
}

void GunBurst(AObj* self, int dx, int dy) {
  // Burst kind 10, with no counter to tell.
  DeathBurst(self, 10, nullptr, false);
  // The explosion is the newest behaviour.
  AObj* newest = theWorld->current->aobjs[theWorld->lastAObj];
  // When the newest behaviour is not an explosion, the offset is simply not applied.
  auto* explosion = dynamic_cast<OCWybuch*>(newest);
  if (explosion != nullptr && explosion->obj != nullptr) {
    explosion->obj->x += dx;
    explosion->obj->y += dy;
  }
}

void WreckGun(AObj* self, int32_t& energy, const char* wreckSprite, int lift) {
  GunBurst(self, 0, -lift);
  if (wreckSprite != nullptr) SetSprite(self->obj, wreckSprite);
  SetState(self->obj, kGunWrecked);
  SetFrame(self->obj, 0);
  energy = 0;
}

GunPoint TurretMuzzle(const Obj& gun, const char* marker) {
  FrameOffsets barrel = OffsetsOf(gun.sprite, gun.frame);
  FrameOffsets tip = OffsetsOf(marker, gun.frame);
  return {gun.x + barrel.originX - tip.originX, gun.y - tip.originY2};
}

GunPoint CannonMuzzle(const Obj& gun, const char* marker, bool fromOriginY2) {
  FrameOffsets tip = OffsetsOf(marker, gun.frame);
  int side = gun.drawFlags == kFacingRight ? tip.originX : -tip.originX;
  return {gun.x + side, gun.y - (fromOriginY2 ? tip.originY2 : tip.originY)};
}

// E.g. base 96: a left scan of 60 gives y 36; with margin 6, a right scan of 50 gives 44, which is
// above 36, so y becomes 46.
int CeilingMount(int x, int base, int margin) {
  int y = base - CeilingScanLength(x - kMountScanDx);
  int right = CeilingScanLength(x + kMountScanDx);
  if (right - margin > y) y = base - right;
  return y;
}

// Rock at y 110 gives 112; with no rock the scan stops at 222 and gives 224.
int FloorBelow(int x) {
  int y = kFloorScanFrom;
  while (!Solid(x, y) && y + kScanStep <= kFloorScanTo) y += kScanStep;
  return y + 2;
}

// A negative step scans to the left. From 300 in steps of 20 with no rock, 320 is kept because 340
// would pass 330.
int WallAlong(int fromX, int step, int y) {
  int x = fromX;
  while (!Solid(x, y)) {
    int next = x + step;
    if (next < kWallScanLeftmost || next > kWallScanRightmost) break;
    x = next;
  }
  return x;
}

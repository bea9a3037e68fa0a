#pragma once
// What the guns share: their shells, the wreck's explosion, and the scans with which the guns on
// ceilings, floors and walls find the rock they hang on.
#include <cstdint>

#include "world/aobj.h"

// The state of a gun that has been destroyed and stays as its wreck (most guns).
constexpr int kGunWrecked = 1;

struct GunPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GunPoint&) const = default;
};

// The shell the turrets and cannons fire ("sprPociskDzialko") of the projectile class `tag`.
// Zero speed asks for the class's default.
void FireShell(const char* tag, GunPoint from, int angle, int speed);

// A gun's death: fragments and the big explosion, moved by (dx, dy) from the gun's point (the
// turrets blow up at their barrel, not at their foot).
void GunBurst(AObj* self, int dx = 0, int dy = 0);

// The common end of a turret or cannon: the burst (lifted as above), the wreck sprite if it has
// one, frame 0, the wrecked state and no energy left.
void WreckGun(AObj* self, int32_t& energy, const char* wreckSprite, int lift = 0);

// The tip of a ground turret's barrel for its current frame: the gun's own hot-spot and its
// marker sprite's frame entry carry it.
GunPoint TurretMuzzle(const Obj& gun, const char* marker);

// The muzzle of a ceiling or floor cannon, whose picture is mirrored when it faces right: the
// marker's originX to the side it faces, and its originY (or originY2) above the mount.
GunPoint CannonMuzzle(const Obj& gun, const char* marker, bool fromOriginY2);

// The height of a gun hanging from the ceiling over x. Two scans, 6 pixels left and right of x,
// probe from y 98 upwards in 2-pixel steps until solid rock (tag 1) or the probe at y -22; each
// gives twice its number of probes, k. The left scan sets y = base - k; the right one replaces it
// when its k less `margin` is greater than that y.
int CeilingMount(int x, int base, int margin);
// The floor scan: from y 102 downwards in 2-pixel steps at column x until solid rock or the probe
// at y 222; the last probe's y + 2.
int FloorBelow(int x);
// The wall scan: from x `fromX` in steps of `step` along row y until solid rock or the next x
// would leave -10..330; the last probed x.
int WallAlong(int fromX, int step, int y);

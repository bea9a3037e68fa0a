#pragma once
// The player's shots: the bullet in its variants, the rocket with its smoke trail, and the
// wingman's aimed bullet. They step 2 pixels at a time so thin scenery cannot be skipped.
#include <cstdint>

#include "player/explosions.h"
#include "world/aobj.h"

// The record's x and y carry the start parameters when the ship fires: x 1 or 2 makes a bullet
// drift up or down (the extra bullets of double and triple shot), y is the height of weapon 1's
// bullets.
class OCPocisk : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t startX = 0;
  int32_t variant = 0;  // 0 normal, 1 green, 2 rocket-shaped
  int32_t drift = 0;    // 0 none, 1 up, 2 down
};

constexpr int kRocketPuffs = 13;

class OCPociskRakieta : public AObj {
 public:
  void Start() override;
  void Update() override;
  OCWybuch* puffs[kRocketPuffs] = {};
  int32_t puffFlags[kRocketPuffs] = {};  // 0 idle, -1 fresh, 1 may be moved

 private:
  void Smoke();
  void StopSmoke();
};

// Flies along `counter` degrees at `value` pixels an update (4 when 0) and hurts by `state`
// (20 when 0); the player's too, should it meet the ship.
class OCPociskFriend : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t speed = 0;
  int32_t damage = 0;
};

// The damage rule of the player's shots: ordinary enemies (kind 0) add `damage` to their
// hitState, kinds 1..9 are marked with 20, anything else is not hurt.
void HurtTarget(Obj& target, int damage);
// The lookup result of a point when it is a hit for a shot: anything but empty (0), the
// pass-through class (2) and the ship (4).
bool IsShotHit(uintptr_t tag);
// True when the tag names an object rather than scenery.
bool IsObjectTag(uintptr_t tag);

#pragma once
// Pick-ups: the floating upgrade that destroyed enemies drop and upgrade makers place, the ring
// shown when one is taken, the upgrade maker of the level file, and the drop decision.
#include <cstdint>

#include "world/aobj.h"

// Made with `value` = kind (1..10), `state` = amount and `counter` nonzero for one that stays
// where it was put. Its record's kind is the pick-up kind and `counter` the amount the ship gets.
class OCUpgrade : public AObj {
 public:
  void Start() override;
  void Update() override;
  // A shot turns it into another kind (the level decides which kinds exist).
  void RerollKind();

  int32_t rerollAllowed = 0;
  int32_t kind = 0;
  float driftSpeed = 0;
  int32_t driftDirection = 0;  // 1 up, 2 down, 3 toward the ship
  int32_t fixed = 0;

 private:
  void Drift();
};

// The ring around a pick-up as it is taken; `link` holds the pick-up's record.
class OCUpgradeOtoczka : public AObj {
 public:
  void Start() override;
  void Update() override;
};

// Places a pattern of ammunition pick-ups around itself on its first update, then goes. The
// pattern follows its `state` (the generator's S) and `counter` (how many, 1..5).
class OCUpgradeMaker : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t difficulty = 0;

 private:
  void Place();
};

// Sprite of a pick-up kind ("sprUpgradeAmmo" or "sprUpgradeAmmo2x" by amount for kind 3).
const char* PickupSprite(int kind, int amount);
// A floating pick-up at (x, y) of the current location.
OCUpgrade* SpawnPickup(int x, int y, int kind, int amount, bool fixed);
// Maybe drops a pick-up where the player is short of something. x or y 9999 means self's own
// coordinate, anything else an offset from it.
void DropPickup(AObj* self, int x, int y);

// DropPickup: what a destroyed enemy leaves, chosen where the player is short.
//
// The decision, in order:
//   ship well supplied (weapon 0 ammo > 4, fuel >= 10, hull > 19): one drop in 8, fuel or energy
//   weapon 0 ammo 4 or less:            ammunition (kind 3, 15)
//   hull below 21:                      energy (kind 2, 25) 8 times in 10, else fuel or energy
//   otherwise (fuel below 10):          fuel (kind 1, 20) 8 times in 10, else energy
// "Fuel or energy" is an even random choice of fuel (kind 1, 20) and energy (kind 2, 25).
#include "player/pickups.h"
#include "player/player_ship.h"
#include "talvek/plat/text.h"

namespace {

constexpr int kWellSuppliedChance = 8;  // one drop in this many

struct Drop {
  int kind = 0;  // 0: nothing
  int amount = 0;
};

constexpr Drop kFuel{1, 20};
constexpr Drop kEnergy{2, 25};
constexpr Drop kAmmo{3, 15};

int Random(int n) { return plat::text::Rand() % n; }

Drop FuelOrEnergy() { return Random(2) == 0 ? kFuel : kEnergy; }

Drop ChooseDrop(const PlayerShip& ship) {
  bool wellSupplied = ship.ammo[0] > 4 && ship.fuel >= 10.0f && ship.hull > 19;
  if (wellSupplied) return Random(kWellSuppliedChance) == 0 ? FuelOrEnergy() : Drop{};
  if (ship.ammo[0] <= 4) return kAmmo;
  if (ship.hull < 21) return Random(10) < 8 ? kEnergy : FuelOrEnergy();
  return Random(10) < 8 ? kFuel : kEnergy;
}

}  // namespace

void DropPickup(AObj* self, int x, int y) {
  const PlayerShip* ship = CurrentShip();
  if (self == nullptr || self->obj == nullptr || ship == nullptr) return;
  Drop drop = ChooseDrop(*ship);
  if (drop.kind == 0) return;
  int atX = x == 9999 ? self->obj->x : self->obj->x + x;
  int atY = y == 9999 ? self->obj->y : self->obj->y + y;
  SpawnPickup(atX, atY, drop.kind, drop.amount, false);
}

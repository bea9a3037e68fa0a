// OCUpgradeOtoczka: the ring that flashes where a pick-up was taken. It follows its pick-up while
// that lives; the pick-up goes at once when taken, so the ring mostly plays out where it was.
#include "player/pickups.h"
#include "player/player_spawn.h"
#include "world/animation.h"

namespace {

bool LivePickup(const Obj* obj) {
  return obj != nullptr && obj->InUse() && obj->Kind() >= kFirstPickupKind && obj->Kind() < kLastPickupKind;
}

}  // namespace

void OCUpgradeOtoczka::Start() { link = 0; }

void OCUpgradeOtoczka::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  const Obj* pickup = reinterpret_cast<const Obj*>(link);
  if (LivePickup(pickup)) {
    obj->x = pickup->x;
    obj->y = pickup->y;
  } else {
    link = 0;
  }
  if (AnimForward(obj, 0)) RemoveSelf(this);
}

// DeathBurst: how anything destroyed blows up. Debris by kind, four spinning fragments, the big
// explosion (which can tell the dying object when it may vanish) and maybe a pick-up.
#include "player/explosions.h"
#include "player/pickups.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/sound_registry.h"

namespace {

constexpr int kFragmentKinds = 20;  // kinds below this throw fragments
constexpr int kPlateKind = 50;

int RandomBit() { return plat::text::Rand() & 1; }

void ThrowDebris(AObj* self, const char* sprite, int angle, int counter, int value) {
  ChildRecord record = WithFields(Child(kActionPlane, self->obj->x, self->obj->y, sprite), angle, counter, value);
  SpawnChild<OCOdlamek>("OCOdlamek", record);
}

void ThrowFragments(AObj* self) {
  int firstAngle = RandomBit() != 0 ? 110 : 75;
  const int angles[5] = {firstAngle, 45, 140, 10, 170};
  const int counters[5] = {0, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) ThrowDebris(self, nullptr, angles[i], counters[i], 0);
  int spin = plat::text::Rand() % 3;
  int bit = RandomBit();
  int base = spin == 0 && bit == 0 ? 45 : 0;
  for (int quarter = 0; quarter < 4; ++quarter) {
    ChildRecord record = WithFields(Child(kActionPlane, self->obj->x, self->obj->y, "sprOdlamki1"), spin, 0,
                                base + 90 * quarter);
    SpawnChild<OCEffWybuch>("OCEffWybuch", record);
  }
}

void ThrowPlates(AObj* self) {
  if (RandomBit() != 0) ThrowDebris(self, "sprPOdl1", 110, 0, 1);
  else ThrowDebris(self, "sprPOdl3", 75, 0, 1);
  ThrowDebris(self, "sprPOdl3", 45, 0, 1);
  ThrowDebris(self, "sprPOdl1", 140, 0, 1);
  ThrowDebris(self, "sprPOdl3", 10, 0, 1);
  ThrowDebris(self, "sprPOdl2", 170, 0, 1);
}

}  // namespace

void DeathBurst(AObj* self, int kind, int32_t* notifyCell, bool dropUpgrade) {
  if (self == nullptr || self->obj == nullptr) return;
  if (dropUpgrade) DropPickup(self, 9999, 9999);
  if (kind < kFragmentKinds) ThrowFragments(self);
  else if (kind == kPlateKind) ThrowPlates(self);
  OCWybuch* explosion = SpawnExplosion("sprWybuchBig", self->obj->x, self->obj->y);
  if (notifyCell != nullptr) {
    *notifyCell = 0;
    if (explosion != nullptr) explosion->Attach(self->obj, notifyCell);
    else *notifyCell = 1;  // no room for the explosion: nothing will tell the cell later
    SetKind(self->obj, kKindDying);
  }
  PlaySound("explozja_statku");
}

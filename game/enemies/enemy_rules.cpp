/*
 * Implements the rules enemies share: difficulty grading, the step that turns hits into lost
 * energy, the ship death with its tick-by-tick wreck fall, and the removal of dying enemies.
 * ShipDeath starts a burst told to write the record's counter, then puts the record in
 * kEnemyDying. DyingStep lowers the wreck each tick while that counter still reads 0 and removes
 * the enemy once it changes. Both DyingStep and ReentryRemoval end through RemoveEnemy.
 */
#include "enemies/enemy_rules.h"

#include "player/explosions.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"

namespace {

// While the counter holds this value the wreck keeps falling; any other value makes DyingStep
// remove the enemy.
constexpr int kDeathNotifiedWreckGone = 0;
constexpr int kSettleProbe = 16;
constexpr int kDropProbe = 20;

// Pixels to drop this tick. Settling and Dropping stop at 0 once the probe point has any nonzero
// tag: a Dropping wreck at y 100 falls 3 while the tag at y 120 is 0.
int FallStep(const Obj& obj, WreckFall fall) {
  switch (fall) {
    case WreckFall::Steady: return 2;
    case WreckFall::Settling: return MapTagAt(obj.x, obj.y + kSettleProbe) == 0 ? 1 : 0;
    case WreckFall::Dropping: return MapTagAt(obj.x, obj.y + kDropProbe) == 0 ? 3 : 0;
  }
  // Reached only for a value outside the three enumerators.
  return 0;
}

}  // namespace

int DifficultyGrade(int difficulty) {
  if (difficulty == 0) return 0;
  if (difficulty >= 1 && difficulty <= 4) return 1;
  if (difficulty >= 5 && difficulty <= 6) return 2;
  return 3;
}

int Scaled(int base, float factor) { return static_cast<int>(static_cast<float>(base) * factor); }

bool TakeHits(Obj& obj, int32_t& energy) { return TakeHitsWhen(obj, energy, true); }

// E.g. energy 5 and hitState 3 leave energy 2 and return false; a later hit of 2 brings it to 0
// and returns true.
bool TakeHitsWhen(Obj& obj, int32_t& energy, bool counts) {
  if (obj.hitState == 0 || energy <= 0) return false;
  if (counts) energy -= obj.hitState;
  obj.hitState = 0;
  return energy < 1;
}

void ShipDeath(AObj* self, int burstKind) {
  DeathBurst(self, burstKind, &self->obj->counter, true);
  SetState(self->obj, kEnemyDying);
}

bool DyingStep(AObj* self, WreckFall fall) {
  Obj& obj = *self->obj;
  if (obj.counter == kDeathNotifiedWreckGone) {
    obj.y += FallStep(obj, fall);
    return false;
  }
  RemoveEnemy(self);
  return true;
}

// Fails without removing for a missing record, a record not in use or no current location.
// Otherwise it removes only on a tick when the location reports entered == 1 and the record's kind
// is kKindDying.
bool ReentryRemoval(AObj* self) {
  const Obj* obj = self->obj;
  if (obj == nullptr || !obj->InUse() || theWorld->current == nullptr) return false;
  if (theWorld->current->entered != 1 || obj->Kind() != kKindDying) return false;
  RemoveEnemy(self);
  return true;
}

void RemoveEnemy(AObj* self) {
  Kill(self);
  self->alive = 0;
}

bool FreeForMovement(uintptr_t tag) { return tag == 0 || tag == kTagPlayer; }

// Null for a missing world, a missing player, a missing record, or a record not in use.
const Obj* PlayerObj() {
  if (theWorld == nullptr || theWorld->player == nullptr) return nullptr;
  const Obj* obj = theWorld->player->obj;
  return obj != nullptr && obj->InUse() ? obj : nullptr;
}

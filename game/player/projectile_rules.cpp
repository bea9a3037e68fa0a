/*
 * Applies the player's shot damage and sorts collision-map tags into hits and objects.
 */
#include "player/projectiles.h"
#include "world/collision_map.h"

namespace {

constexpr int kMarkedHit = 20;
constexpr int kLastMarkedKind = 9;

}  // namespace

void HurtTarget(Obj& target, int damage) {
  int kind = target.Kind();
  if (kind == kKindOrdinary) target.hitState += damage;
  else if (kind >= 1 && kind <= kLastMarkedKind) target.hitState = kMarkedHit;
}

// A solid tag counts as a hit but not as an object, so rock stops a shot without being hurt.
bool IsShotHit(uintptr_t tag) { return tag != 0 && tag != kTagHazard && tag != kTagPlayer; }

bool IsObjectTag(uintptr_t tag) { return tag != 0 && tag != kTagSolid && tag != kTagHazard && tag != kTagPlayer; }

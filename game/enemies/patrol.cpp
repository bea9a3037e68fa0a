/*
 * Moves a ship along its facing and asks for turns. PatrolStep and VerticalPatrolStep move first
 * and then probe the collision map a fixed distance ahead; PatrolCheck only probes. A crossed
 * limit, or a probe that is not free for movement, sets kEnemyTurning and returns true.
 * TurnToShooter sets the same state for a damaged ship with the player behind it.
 */
#include "enemies/patrol.h"

#include "enemies/enemy_rules.h"
#include "world/animation.h"
#include "world/collision_map.h"

namespace {

bool AskTurn(AObj* self) {
  SetState(self->obj, kEnemyTurning);
  return true;
}

}  // namespace

bool PatrolStep(AObj* self, int speed) {
  Obj& obj = *self->obj;
  obj.x += obj.drawFlags == kFacingLeft ? -speed : speed;
  return PatrolCheck(self);
}

bool PatrolCheck(AObj* self) {
  const Obj& obj = *self->obj;
  if (obj.drawFlags == kFacingLeft) {
    uintptr_t ahead = MapTagAt(obj.x - kPatrolLookAhead, obj.y);
    // The limit is tested on the moved x. Facing left at x 100, the probe reads the map at x 65.
    if (obj.x < kPatrolLeftLimit || !FreeForMovement(ahead)) return AskTurn(self);
  } else {
    uintptr_t ahead = MapTagAt(obj.x + kPatrolLookAhead, obj.y);
    if (obj.x > kPatrolRightLimit || !FreeForMovement(ahead)) return AskTurn(self);
  }
  return false;
}

bool VerticalPatrolStep(AObj* self, int speed, int top, int bottom) {
  Obj& obj = *self->obj;
  if (obj.drawFlags == kFacingLeft) {
    obj.y -= speed;
    if (obj.y < top || !FreeForMovement(MapTagAt(obj.x, obj.y - kVerticalLookAhead))) return AskTurn(self);
  } else {
    obj.y += speed;
    if (obj.y > bottom || !FreeForMovement(MapTagAt(obj.x, obj.y + kVerticalLookAhead))) return AskTurn(self);
  }
  return false;
}

void FlipFacing(AObj* self) { self->obj->drawFlags = self->obj->drawFlags == kFacingLeft ? kFacingRight : kFacingLeft; }

void TurnToShooter(AObj* self, bool tookDamage, bool eligible) {
  const Obj* player = PlayerObj();
  if (!tookDamage || !eligible || player == nullptr) return;
  const Obj& obj = *self->obj;
  // Behind is the side opposite the facing; a player at the same x never counts as behind.
  bool behind = obj.drawFlags == kFacingLeft ? player->x > obj.x : player->x < obj.x;
  if (behind) SetState(self->obj, kEnemyTurning);
}

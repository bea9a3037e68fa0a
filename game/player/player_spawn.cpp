#include "player/player_spawn.h"

void RemoveSelf(AObj* self, int plane) {
  if (self == nullptr) return;
  int index = IndexInCurrent(self->obj);
  if (index >= 0) RemoveObj(*theWorld->current, index, plane);
  self->alive = 0;
}

bool RemovedOnReturn(AObj* self, int plane) {
  if (self == nullptr || self->obj == nullptr || theWorld->current == nullptr) return false;
  if ((self->obj->flags & kObjScreenBound) == 0 || theWorld->current->entered != 1) return false;
  RemoveSelf(self, plane);
  return true;
}

void SetKind(Obj* obj, int kind) {
  if (obj == nullptr) return;
  obj->flags = static_cast<uint16_t>((obj->flags & ~kObjKindMask) | (kind & kObjKindMask));
}

/*
 * Makes child behaviours and ends them. PlaceChild claims a behaviour slot and then a record, and
 * if either fails it releases the behaviour. Only on success does it store the behaviour, note the
 * newest slot and index in the world, and bind them.
 */
#include "player/player_spawn.h"

bool PlaceChild(AObj* child, const char* tag, const ChildRecord& record) {
  if (child == nullptr || theWorld == nullptr || theWorld->current == nullptr) {
    ReleaseBehaviour(child);
    return false;
  }
  Location& here = *theWorld->current;
  int slot = AllocAObj(here);
  // A record is made only once a slot exists.
  int index = slot >= 0 ? CreateObjFull(record.plane, record.x, record.y, record.sprite, record.frame,
                                        record.drawFlags, record.state, record.counter, record.value)
                        : -1;
  if (index < 0) {
    ReleaseBehaviour(child);
    return false;
  }
  here.aobjs[slot] = child;
  theWorld->lastAObj = slot;
  theWorld->lastObj = index;
  Bind(child, tag, index);
  return true;
}

void RemoveSelf(AObj* self, int plane) {
  if (self == nullptr) return;
  int index = IndexInCurrent(self->obj);
  if (index >= 0) RemoveObj(*theWorld->current, index, plane);
  self->alive = 0;
}

bool RemovedOnReturn(AObj* self, int plane) {
  if (self == nullptr || self->obj == nullptr || theWorld->current == nullptr) return false;
  // Only screen-bound records are removed, and only on a return to the location.
  if ((self->obj->flags & kObjScreenBound) == 0 || theWorld->current->entered != 1) return false;
  RemoveSelf(self, plane);
  return true;
}

void SetKind(Obj* obj, int kind) {
  if (obj == nullptr) return;
  // Only the kind bits are replaced, so bits such as kObjScreenBound stay.
  obj->flags = static_cast<uint16_t>((obj->flags & ~kObjKindMask) | (kind & kObjKindMask));
}

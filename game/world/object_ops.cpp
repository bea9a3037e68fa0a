/*
 * Creates, binds and removes Obj records in theWorld's current location; every call here assumes
 * there is one. Creation gets a record linked into the chosen plane, then fills position, sprite,
 * frame and draw flags, and optionally state, counter and value. It returns the record index, or
 * -1 when the location is full. The const char* overloads first turn the sprite name into an id
 * through SpriteId.
 */
#include "world/object_ops.h"

#include "world/game_world.h"
#include "world/sprite_registry.h"

namespace {

Obj* Fill(int index, int x, int y, int sprite, int frame, int drawFlags) {
  // A failed allocation (-1) turns into null, which FillBehaviourFields then skips.
  if (index < 0) return nullptr;
  Obj& obj = theWorld->current->objs[index];
  obj.x = x;
  obj.y = y;
  obj.sprite = sprite;
  obj.frame = frame;
  obj.drawFlags = drawFlags;
  return &obj;
}

void FillBehaviourFields(Obj* obj, int state, int counter, int value) {
  if (obj == nullptr) return;
  obj->state = state;
  obj->counter = counter;
  obj->value = value;
}

}  // namespace

int IndexInCurrent(const Obj* obj) {
  if (obj == nullptr || theWorld->current == nullptr) return -1;
  const Obj* first = theWorld->current->objs;
  if (obj < first || obj >= first + kObjCount) return -1;
  return static_cast<int>(obj - first);
}

int CreateObj(int plane, int x, int y, int sprite, int frame, int drawFlags) {
  // New records always go to the head of the plane's list.
  int index = AddObjFront(*theWorld->current, -1, plane);
  Fill(index, x, y, sprite, frame, drawFlags);
  return index;
}

int CreateObj(int plane, int x, int y, const char* sprite, int frame, int drawFlags) {
  return CreateObj(plane, x, y, SpriteId(sprite), frame, drawFlags);
}

int CreateObjFull(int plane, int x, int y, int sprite, int frame, int drawFlags, int state,
                  int counter, int value) {
  int index = AddObjFront(*theWorld->current, -1, plane);
  FillBehaviourFields(Fill(index, x, y, sprite, frame, drawFlags), state, counter, value);
  return index;
}

int CreateObjFull(int plane, int x, int y, const char* sprite, int frame, int drawFlags, int state,
                  int counter, int value) {
  return CreateObjFull(plane, x, y, SpriteId(sprite), frame, drawFlags, state, counter, value);
}

int CreateObjAfter(int plane, int x, int y, int sprite, int frame, int drawFlags, int state,
                   int counter, int value, const Obj* anchor) {
  // An anchor outside the current location gives index -1, and the record is then appended at the
  // tail of the plane.
  int index = AddObjBack(*theWorld->current, IndexInCurrent(anchor), plane);
  FillBehaviourFields(Fill(index, x, y, sprite, frame, drawFlags), state, counter, value);
  return index;
}

int CreateObjAfter(int plane, int x, int y, const char* sprite, int frame, int drawFlags, int state,
                   int counter, int value, const Obj* anchor) {
  return CreateObjAfter(plane, x, y, SpriteId(sprite), frame, drawFlags, state, counter, value,
                        anchor);
}

int CreateObjAfter(int plane, int x, int y, const char* sprite, int frame, int drawFlags,
                   const Obj* anchor) {
  // State, counter and value start at 0.
  return CreateObjAfter(plane, x, y, SpriteId(sprite), frame, drawFlags, 0, 0, 0, anchor);
}

void Bind(AObj* behaviour, const char* /*tag*/, int index) {
  if (behaviour == nullptr) return;
  // Marked alive before Start, because the object pass releases every behaviour whose alive is 0.
  behaviour->alive = 1;
  // An index outside 0..300, such as a failed creation, leaves the behaviour without a record.
  behaviour->obj = index >= 0 && index < kObjCount ? &theWorld->current->objs[index] : nullptr;
  behaviour->Start();
}

void Kill(AObj* behaviour) {
  if (behaviour != nullptr) KillObj(behaviour->obj);
}

void KillObj(Obj* obj) {
  int index = IndexInCurrent(obj);
  // The record is always removed from the action plane list, and only when it belongs to the
  // current location.
  if (index >= 0) RemoveObj(*theWorld->current, index, kActionPlane);
}

#pragma once
// How the player's parts make their child objects (shots, explosions, debris, pick-ups): a free
// behaviour slot, a new record in a plane, bound at once so that Start runs. The world's
// lastAObj and lastObj name the newest child, so a caller can move it right after making it.
#include <cstdint>

#include "world/aobj.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sprite_registry.h"

// Obj::flags bit of the short-lived effects and shots: they vanish when the player comes back
// to a location they were left behind in. Each such class marks its own record when it starts,
// whoever made it.
constexpr uint16_t kObjScreenBound = 0x4000;

struct ChildRecord {
  int plane = kActionPlane;
  int x = 0;
  int y = 0;
  int sprite = 0;
  int frame = 0;
  int drawFlags = 0;
  int state = 0;
  int counter = 0;
  int value = 0;
};

inline ChildRecord Child(int plane, int x, int y, const char* sprite, int frame = 0, int drawFlags = 0) {
  ChildRecord record;
  record.plane = plane;
  record.x = x;
  record.y = y;
  record.sprite = sprite != nullptr ? SpriteId(sprite) : 0;
  record.frame = frame;
  record.drawFlags = drawFlags;
  return record;
}

inline ChildRecord WithFields(ChildRecord record, int state, int counter, int value) {
  record.state = state;
  record.counter = counter;
  record.value = value;
  return record;
}

// Puts a new behaviour in a free slot of the current location and binds it to a new record made
// from `record`; false (the behaviour released, the world's warning box shown) when the location
// is full.
bool PlaceChild(AObj* child, const char* tag, const ChildRecord& record);

// A behaviour of class T in a free slot of the current location, bound to a new record made
// from `record`; null (with the world's warning box) when the location is full.
template <class T>
T* SpawnChild(const char* tag, const ChildRecord& record) {
  if (theWorld == nullptr || theWorld->current == nullptr) return nullptr;
  T* child = NewBehaviour<T>();
  return PlaceChild(child, tag, record) ? child : nullptr;
}

// Removes the behaviour's record from `plane` and ends the behaviour.
void RemoveSelf(AObj* self, int plane = kActionPlane);
// The shared removal rule: a screen-bound object left behind in a location the player has just
// come back to removes its record and ends. True when it did.
bool RemovedOnReturn(AObj* self, int plane = kActionPlane);
// Sets an Obj's kind (the low 12 bits of its flags).
void SetKind(Obj* obj, int kind);
// Marks the record as one of the short-lived effects and shots.
inline void MarkScreenBound(Obj* obj) {
  if (obj != nullptr) obj->flags |= kObjScreenBound;
}

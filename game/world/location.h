#pragma once
// One screen of a level: its Obj records in eight plane lists and its behaviour slots (slot 0
// is the player's). Locations come from the engine heap.
#include <cstdint>

#include "world/aobj.h"
#include "world/obj.h"

constexpr int kLocationSpriteIds = 256;

struct Location {
  int32_t row = 0;
  int32_t column = 0;
  int32_t lastPos[kPlaneCount];  // per plane: members minus one; -1 when empty
  int32_t head[kPlaneCount];     // per plane: first member; -1 when empty
  int32_t freeScroll = 0;        // nonzero: the view follows the player both ways
  int32_t spriteIds[kLocationSpriteIds] = {};
  int32_t spriteCount = 0;
  int32_t entered = 0;  // 1 on the location the player has just left
  Obj objs[kObjCount];
  AObj* aobjs[kObjCount] = {};

  Location(int row, int column);

  // The object pass and the draw pass (one per logic tick / drawn frame of the current location).
  void Frame();
  void Draw(struct Screen* screen);
};

// A new empty location at the given grid place, from the engine heap; null when memory runs out.
Location* NewLocation(int row, int column);
// Releases every behaviour of the location, then the location itself (no destructors run).
void ReleaseLocation(Location* location);

// Slots and records.
// The lowest free behaviour slot 1..300 (the slot stays empty until the caller fills it), or -1
// with a warning box when all are taken.
int AllocAObj(Location& location);
// The lowest free Obj record, marked in use, or -1 with a warning box.
int AllocObj(Location& location);
// A new record linked in before `anchor` (or as the new head); -1 when none is free.
int AddObjFront(Location& location, int anchor, int plane);
// A new record linked in after `anchor` (or at the tail); -1 when none is free.
int AddObjBack(Location& location, int anchor, int plane);
// Unlinks a record from its plane and clears it; nothing for a record not in use.
void RemoveObj(Location& location, int index, int plane);
// The index of the record at `position` of the plane's list (0 is the head).
int GetPsy(Location& location, int position, int plane);

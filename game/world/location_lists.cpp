// The slot and plane-list operations of a location: fixed arrays searched linearly, so making
// or removing an object never allocates.
#include <cstdio>
#include <new>

#include "world/location.h"
#include "world/warnings.h"

// Both lists start empty: head -1 and member count minus one of -1.
Location::Location(int row_, int column_) : row(row_), column(column_) {
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    lastPos[plane] = -1;
    head[plane] = -1;
  }
}

Location* NewLocation(int row, int column) {
  void* block = vqesidvqeMemAlloc(sizeof(Location));
  if (block == nullptr) return nullptr;
  return new (block) Location(row, column);
}

void ReleaseLocation(Location* location) {
  if (location == nullptr) return;
  for (AObj*& behaviour : location->aobjs) {
    ReleaseBehaviour(behaviour);
    behaviour = nullptr;
  }
  // The memory is freed directly, so no Location destructor runs.
  vqeMemFree(location);
}

int AllocAObj(Location& location) {
  // Slot 0 is reserved for the player's behaviour, so the search starts at 1.
  for (int slot = 1; slot < kObjCount; ++slot)
    if (location.aobjs[slot] == nullptr) return slot;
  GameWarning("Za duzo utworzonych AObj");
  return -1;
}

int AllocObj(Location& location) {
  for (int index = 0; index < kObjCount; ++index) {
    Obj& obj = location.objs[index];
    if (obj.InUse()) continue;
    // Only marks the record and stores its own index; linking it into a plane is left to the
    // callers below.
    obj.flags |= kObjInUse;
    obj.index = index;
    return index;
  }
  GameWarning("Za duzo utworzonych obj");
  return -1;
}

namespace {

bool IsInUse(const Location& location, int index) {
  return index >= 0 && index < kObjCount && location.objs[index].InUse();
}

void MakeOnlyMember(Location& location, int index, int plane) {
  location.objs[index].prev = -1;
  location.objs[index].next = -1;
  location.head[plane] = index;
}

int Tail(const Location& location, int plane) {
  int index = location.head[plane];
  // Bounded: a broken list must not hang the game.
  for (int steps = 0; index >= 0 && steps < kObjCount; ++steps) {
    int next = location.objs[index].next;
    if (next < 0) return index;
    index = next;
  }
  return index;
}

}  // namespace

int AddObjFront(Location& location, int anchor, int plane) {
  int index = AllocObj(location);
  if (index < 0) return -1;
  // lastPos is members minus one, so the first record added to an empty plane brings it from -1 to
  // 0.
  ++location.lastPos[plane];
  Obj& obj = location.objs[index];
  // The anchor must be a record in use other than the new one; otherwise the record becomes the
  // new head. Example: with list 5→7, anchor 7 and new index 2, the result is 5→2→7.
  if (IsInUse(location, anchor) && anchor != index) {
    Obj& before = location.objs[anchor];
    obj.next = anchor;
    obj.prev = before.prev;
    if (before.prev >= 0) location.objs[before.prev].next = index;
    else location.head[plane] = index;
    before.prev = index;
    return index;
  }
  if (location.head[plane] < 0) {
    MakeOnlyMember(location, index, plane);
    return index;
  }
  obj.prev = -1;
  obj.next = location.head[plane];
  location.objs[location.head[plane]].prev = index;
  location.head[plane] = index;
  return index;
}

int AddObjBack(Location& location, int anchor, int plane) {
  int index = AllocObj(location);
  if (index < 0) return -1;
  ++location.lastPos[plane];
  Obj& obj = location.objs[index];
  // An unusable anchor means appending at the tail; Tail returns -1 for an empty plane, and the
  // record then becomes the only member.
  int after = IsInUse(location, anchor) && anchor != index ? anchor : Tail(location, plane);
  if (after < 0) {
    MakeOnlyMember(location, index, plane);
    return index;
  }
  Obj& previous = location.objs[after];
  obj.prev = after;
  obj.next = previous.next;
  if (previous.next >= 0) location.objs[previous.next].prev = index;
  previous.next = index;
  return index;
}

void RemoveObj(Location& location, int index, int plane) {
  // A record not in use is left alone, so removing it twice does not lower the count twice.
  if (!IsInUse(location, index)) return;
  Obj& obj = location.objs[index];
  if (obj.prev >= 0) location.objs[obj.prev].next = obj.next;
  if (obj.next >= 0) location.objs[obj.next].prev = obj.prev;
  // Removing the head moves the head to its successor, or to -1 when it was the last one.
  if (location.head[plane] == index) location.head[plane] = obj.next;
  // Resetting the record clears kObjInUse, so AllocObj can hand it out again.
  obj = Obj{};
  --location.lastPos[plane];
}

int GetPsy(Location& location, int position, int plane) {
  // A position past the last member returns record 0 after the warning.
  if (position > location.lastPos[plane]) {
    GameWarning("GetPsy:rzadasz za durzego obj");
    return 0;
  }
  int index = location.head[plane];
  // The walk stops early at the end of the list and then returns -1; position 0 gives the head.
  for (int step = 0; step < position && index >= 0; ++step) {
    if (!location.objs[index].InUse()) {
      char text[64];
      std::snprintf(text, sizeof text, "GetPsy:Obj wskazany nieaktywny:%d", index);
      GameWarning(text);
      continue;  // the walk stays on it
    }
    index = location.objs[index].next;
  }
  return index;
}

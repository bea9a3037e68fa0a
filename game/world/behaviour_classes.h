#pragma once
// The table of behaviour classes by class tag ("OCWybuch", "OFCPociskDzialko", ...): the level
// loader and the code that makes objects by tag create behaviours through it. Each class's own
// unit registers it; a tag nobody registered makes nothing.
#include "world/aobj.h"

using BehaviourFactory = AObj* (*)();

// The factory of class T, for RegisterBehaviourClass.
template <class T>
AObj* MakeBehaviour() {
  return NewBehaviour<T>();
}

// Registers (or replaces) the class of a tag; tags compare without regard to letter case.
void RegisterBehaviourClass(const char* tag, BehaviourFactory make);
// A new behaviour of the tag's class from the engine heap, or null for an unknown tag.
AObj* NewBehaviourOf(const char* tag);
bool IsBehaviourClass(const char* tag);
void ClearBehaviourClasses();

// Takes a free slot of the current location, makes a behaviour of the tag's class there,
// creates its record with `makeObj` (returning the Obj index) and binds it. The slot, or -1
// when the class is unknown or the location is full.
template <class MakeObj>
int SpawnBehaviour(const char* tag, MakeObj makeObj);

// --- implementation ---------------------------------------------------------------------------
#include "world/game_world.h"
#include "world/object_ops.h"

template <class MakeObj>
int SpawnBehaviour(const char* tag, MakeObj makeObj) {
  if (theWorld == nullptr || theWorld->current == nullptr || !IsBehaviourClass(tag)) return -1;
  int slot = AllocAObj(*theWorld->current);
  if (slot < 0) return -1;
  AObj* behaviour = NewBehaviourOf(tag);
  if (behaviour == nullptr) return -1;
  theWorld->current->aobjs[slot] = behaviour;
  int index = makeObj();
  Bind(behaviour, tag, index);
  return slot;
}

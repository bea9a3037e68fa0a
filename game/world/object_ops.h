#pragma once
// Making, binding and removing the objects of the current location: the vocabulary the level
// loader, the player and every enemy build their objects with.
#include "world/aobj.h"
#include "world/obj.h"

// Each returns the new Obj's index (its other fields 0), or -1 when the location is full.
int CreateObj(int plane, int x, int y, int sprite, int frame, int drawFlags);
int CreateObj(int plane, int x, int y, const char* sprite, int frame, int drawFlags);
int CreateObjFull(int plane, int x, int y, int sprite, int frame, int drawFlags, int state,
                  int counter, int value);
int CreateObjFull(int plane, int x, int y, const char* sprite, int frame, int drawFlags, int state,
                  int counter, int value);
// Linked in after `anchor` (null: at the tail of the plane).
int CreateObjAfter(int plane, int x, int y, int sprite, int frame, int drawFlags, int state,
                   int counter, int value, const Obj* anchor);
int CreateObjAfter(int plane, int x, int y, const char* sprite, int frame, int drawFlags, int state,
                   int counter, int value, const Obj* anchor);
int CreateObjAfter(int plane, int x, int y, const char* sprite, int frame, int drawFlags,
                   const Obj* anchor);

// Binds a behaviour to record `index` of the current location and starts it. The class tag
// names the behaviour's class for the reader; it is not kept.
void Bind(AObj* behaviour, const char* tag, int index);
// Removes the behaviour's Obj from the action plane; the behaviour clears `alive` itself.
void Kill(AObj* behaviour);
void KillObj(Obj* obj);

// The index of a record of the current location, or -1 for a pointer outside it.
int IndexInCurrent(const Obj* obj);

#pragma once
// How enemies make their child objects: shots, wave ships, fragments. A child is a behaviour of a
// class named by its tag in a free slot of the current location, bound to a new action-plane
// record; the world's lastAObj and lastObj name it afterwards.
#include "player/player_spawn.h"
#include "world/aobj.h"

// A shot of an enemy projectile class. Zero damage or speed asks for the class's default.
struct Shot {
  const char* tag = nullptr;     // "OFCPociskDzialko", ...
  const char* sprite = nullptr;  // null: the class picks its own
  int x = 0;
  int y = 0;
  int angle = 0;
  int speed = 0;
  int damage = 0;
  int frame = 0;
  int drawFlags = 0;
};

// Fires the shot; the new projectile, or null when the location is full.
AObj* Fire(const Shot& shot);

// A behaviour of the tag's class bound to a new record made from `record`; null when the tag is
// unknown or the location is full.
AObj* SpawnByTag(const char* tag, const ChildRecord& record);

#pragma once
// One entry of the sprite registry.
#include <cstdint>

constexpr int kSpriteIds = 256;
constexpr int kSpriteNameChars = 49;

// Collision classes, from the list's class tokens.
enum CollisionClass : int32_t {
  kClassNone = 0,
  kClassSolid = 1,    // "CS": scenery, never hurts
  kClassHazard = 2,   // "CT": always hurts
  kClassObject = 3,   // "CSA": the map holds the Obj itself
  kClassShip = 4,     // "CSTATEK"
};

struct SpriteEntry {
  char name[kSpriteNameChars + 1] = {};  // upper-cased once the lists are read
  int32_t collisionClass = kClassNone;
  int32_t id = 0;
  int32_t stamp = 0;  // use stamp; -1 for the standard sprites
};

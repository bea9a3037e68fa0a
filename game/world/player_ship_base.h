#pragma once
// What the world needs to know of the player's ship. The ship's own behaviour class derives from
// this: the world moves its attached objects between locations, removes its marker, and asks
// whether it is being destroyed.
#include <cstdint>

#include "world/aobj.h"

constexpr int kShipAttachmentSlots = 11;
// PlayerShipBase::shipState while the ship is being destroyed: touching objects no longer counts.
constexpr int kShipStateDestroyed = 2;

class PlayerShipBase : public AObj {
 public:
  int32_t shipState = 0;
  Obj* attached[kShipAttachmentSlots] = {};  // objects in plane 2 that travel with the ship
  Obj* extraAttached = nullptr;
  Obj* marker = nullptr;  // its marker object in plane 4, if any
};

#pragma once
// The collision map: every collidable object of the action plane painted into a 320x200 byte
// map once per tick, the player's hit shape tested against it, and single pixels read back.
#include <cstdint>

#include "pendra/cmanager.h"

struct Location;

// Tags painted into the map besides Obj addresses (class 3 objects).
constexpr Cmanager::Tag kTagSolid = 1;
constexpr Cmanager::Tag kTagHazard = 2;
constexpr Cmanager::Tag kTagPlayer = 4;

// Makes the map, its screen and the manager (start-up); released by the world's full clean-up.
void CreateCollisionMap();
// Step 1 of the object pass: paints the action plane, tests the player, paints the player.
void RebuildCollisionMap(Location& location);
// The tag painted at map pixel (x, y); 0 when empty or outside the map.
Cmanager::Tag MapTagAt(int x, int y);

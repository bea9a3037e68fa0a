#pragma once
// Aiming of the turrets: the angle to the player and the muzzle points kept in the frames of the
// guns and of their "...Origin" marker sprites (never drawn; their frame entries carry offsets).
#include <cstdint>

#include "world/obj.h"

// The three offsets of one frame of a sprite (zero for a sprite or frame that is not loaded).
struct FrameOffsets {
  int originX = 0;
  int originY = 0;
  int originY2 = 0;
};

FrameOffsets OffsetsOf(int32_t spriteId, int frame);
FrameOffsets OffsetsOf(const char* spriteName, int frame);

// The angle in whole degrees from (x, y) to the player's point (x, y + dy); -1 without a player.
int AngleToPlayer(int x, int y, int dy = 0);

// Folds an aim angle as the ground turrets do: above 355 counts as 0, 181..184 as 180.
int FoldGroundAngle(int angle);

/*
 * Reads the three origin offsets of a sprite frame, giving zeros when there is no world, the id is
 * out of range, or the sprite or frame is not loaded. Also works out aim angles to the player.
 */
#include "enemies/aiming.h"

#include "enemies/enemy_rules.h"
#include "pendra/sprite.h"
#include "world/game_world.h"
#include "world/geometry.h"
#include "world/sprite_index.h"
#include "world/sprite_registry.h"

FrameOffsets OffsetsOf(int32_t spriteId, int frame) {
  if (theWorld == nullptr || spriteId <= 0 || spriteId >= kSpriteIds) return {};
  const Sprite* sprite = theWorld->sprites[spriteId];
  const SpriteFrame* entry = sprite != nullptr ? sprite->frame(frame) : nullptr;
  if (entry == nullptr) return {};
  return {entry->originX, entry->originY, entry->originY2};
}

FrameOffsets OffsetsOf(const char* spriteName, int frame) { return OffsetsOf(SpriteId(spriteName), frame); }

int AngleToPlayer(int x, int y, int dy) {
  const Obj* player = PlayerObj();
  if (player == nullptr) return -1;
  return AngleOf(x, y, player->x, player->y + dy);
}

int FoldGroundAngle(int angle) {
  // E.g. 358 folds to 0 and 183 to 180, while 355 and 185 stay as they are.
  if (angle > 355) return 0;
  if (angle >= 181 && angle <= 184) return 180;
  return angle;
}

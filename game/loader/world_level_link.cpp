/*
 * Passes the plan's cell settings into the global world and answers frame counts from the sprites
 * the world has loaded; with no world, the setters do nothing and the count is 0.
 * TheWorldLevelLink hands every plan the same instance.
 */
#include "loader/world_level_link.h"

#include "pendra/sprite.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"

void WorldLevelLink::SetStartCell(int row, int column) {
  if (theWorld == nullptr) return;
  theWorld->startRow = row;
  theWorld->startColumn = column;
}

void WorldLevelLink::SetCurrentCell(int row, int column) {
  if (theWorld == nullptr) return;
  theWorld->row = row;
  theWorld->column = column;
}

int WorldLevelLink::SpriteFrameCount(const char* spriteName) {
  if (theWorld == nullptr || spriteName == nullptr) return 0;
  int id = SpriteId(spriteName);
  // Id 0 stands for every unlisted name, so it only counts when the name is really its own.
  if (id == 0 && plat::text::CompareNoCase(theWorld->spriteTable[0].name, spriteName) != 0) return 0;
  const Sprite* sprite = theWorld->sprites[id];
  // A name that is listed but not yet loaded gives 0.
  return sprite != nullptr ? sprite->frame_count() : 0;
}

WorldLevelLink& TheWorldLevelLink() {
  // A function-local static, made on first use and shared by every caller.
  static WorldLevelLink link;
  return link;
}

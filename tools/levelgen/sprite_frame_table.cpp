/*
 * Reads a sprite's frame count from its table in the asset folder; 0 when there is no folder, no
 * name or no readable table.
 */
#include "sprite_frame_table.h"

#include "murrel/text.h"
#include "pendra/sprite_file.h"

namespace levelgen {

int SpriteFrameTable::SpriteFrameCount(const char* spriteName) {
  if (assetFolder_.empty() || !spriteName) return 0;
  Text table;
  std::string path = assetFolder_ + "/" + pendra::SpriteTableName(spriteName);
  if (!table.load(path.c_str())) return 0;
  return table.value("frames", 0);
}

}  // namespace levelgen

/*
 * Reads the "frames" value from the sprite's table file in the data folder; an empty folder, a
 * null name or a load failure gives 0.
 */
#include "loader/sprite_file_frames.h"

#include "murrel/text.h"
#include "pendra/sprite_file.h"

int SpriteFileFrames::SpriteFrameCount(const char* spriteName) {
  if (dataFolder_.empty() || spriteName == nullptr) return 0;
  Text table;
  std::string path = dataFolder_ + "/" + pendra::SpriteTableName(spriteName);
  if (!table.load(path.c_str())) return 0;
  return table.value("frames", 0);
}

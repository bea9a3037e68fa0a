#pragma once
// A level plan's world outside the game: it keeps nothing of the cells and answers the frame
// count of a sprite from the sprite's frame table in a data folder (sprites/<name>.spr), so a
// level file can be written without loading any picture.
#include <string>

#include "levels/level_world.h"

class SpriteFileFrames : public LevelWorld {
 public:
  // `dataFolder` holds sprites/; empty: no sprite is known.
  explicit SpriteFileFrames(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  void SetStartCell(int, int) override {}
  void SetCurrentCell(int, int) override {}
  int SpriteFrameCount(const char* spriteName) override;

 private:
  std::string dataFolder_;
};

#pragma once
// The world levelgen offers a level plan: nothing to remember about cells, and the frame counts
// of sprites read from the frame tables of a generated asset folder (sprites/<name>.spr).
#include <string>

#include "levels/level_world.h"

namespace levelgen {

class SpriteFrameTable : public LevelWorld {
 public:
  // `assetFolder` holds the folder sprites/; empty: no sprite is known.
  explicit SpriteFrameTable(std::string assetFolder) : assetFolder_(std::move(assetFolder)) {}

  void SetStartCell(int, int) override {}
  void SetCurrentCell(int, int) override {}
  int SpriteFrameCount(const char* spriteName) override;

 private:
  std::string assetFolder_;
};

}  // namespace levelgen

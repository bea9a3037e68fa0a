#pragma once
// The game world as a level plan sees it: the plan hands the world its start cell and the cell
// it is generating, and asks the frame counts of the level's loaded sprites.
#include "levels/level_world.h"

class WorldLevelLink : public LevelWorld {
 public:
  void SetStartCell(int row, int column) override;
  void SetCurrentCell(int row, int column) override;
  // Frames of the sprite loaded under the name's id; 0 when it is not listed or not loaded.
  int SpriteFrameCount(const char* spriteName) override;
};

// The link the level start hands to its plans (the plan keeps a pointer for the whole level).
WorldLevelLink& TheWorldLevelLink();

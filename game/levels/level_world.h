#pragma once
// What a level plan needs from the game world: the world learns the start cell and the cell
// being generated, and answers the frame count of a sprite (random-frame walls pick a frame).
class LevelWorld {
 public:
  virtual ~LevelWorld() = default;
  virtual void SetStartCell(int row, int column) = 0;
  virtual void SetCurrentCell(int row, int column) = 0;
  // Frames of the named sprite; 0 when it is not known.
  virtual int SpriteFrameCount(const char* spriteName) = 0;
};

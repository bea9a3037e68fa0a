/*
 * Keeps sprite frames run-length coded in four flat vectors shared by all frames. add_frame builds
 * them one frame at a time, whether the frames come from loaded sheets or from pictures in memory.
 */
#include "pendra/sprite.h"

#include <cstring>

#include "common/report.h"
#include "pendra/sprite_file.h"

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

long Sprite::data_size() const {
  // Counts the elements in use, not the reserved capacity, and leaves out the name.
  return static_cast<long>(frames_.size() * sizeof(SpriteFrame) + rowStarts_.size() * sizeof(uint32_t) +
                           runs_.size() * sizeof(SpriteRun) + pixels_.size());
}

const SpriteFrame* Sprite::frame(int i) const {
  if (i < 0 || i >= frame_count()) return nullptr;
  return &frames_[static_cast<size_t>(i)];
}

void Sprite::clear() {
  frames_.clear();
  rowStarts_.clear();
  runs_.clear();
  pixels_.clear();
}

void Sprite::add_frame(const uint8_t* picture, int pitch, int x, int y, int width, int height,
                       int originX, int originY, int originY2) {
  SpriteFrame frame{static_cast<uint16_t>(width), static_cast<int16_t>(originX),
                    static_cast<int16_t>(originY), static_cast<int16_t>(originY2),
                    static_cast<uint16_t>(height), static_cast<uint32_t>(rowStarts_.size())};
  // One start per row plus the frame's end, so row r's spans end where row r + 1's begin.
  for (int row = 0; row < height; ++row) {
    rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
    const uint8_t* line = picture + static_cast<size_t>(y + row) * static_cast<size_t>(pitch) + x;
    // Gathers each maximal run of nonzero bytes. A row 0 5 5 0 7 gives spans (1, 2) and (4, 1),
    // and their three bytes are appended to pixels_ in order.
    for (int column = 0; column < width;) {
      if (line[column] == 0) {
        ++column;
        continue;
      }
      int end = column;
      while (end < width && line[end] != 0) ++end;
      runs_.push_back({static_cast<uint16_t>(column), static_cast<uint16_t>(end - column),
                       static_cast<uint32_t>(pixels_.size())});
      pixels_.insert(pixels_.end(), line + column, line + end);
      column = end;
    }
  }
  // A frame of height h adds h + 1 row starts; the next frame's first start repeats this value.
  rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
  frames_.push_back(frame);
}

int Sprite::load(const char* name) {
  clear();
  name_ = name ? name : "";
  std::string error;
  if (pendra::LoadSpriteFile(name_, *this, error)) return 1;
  // Clears again so that frames added before a failure are not kept.
  clear();
  contracts::ReportProblem("Sprite \"" + name_ + "\" not loaded: " + error);
  return 0;
}

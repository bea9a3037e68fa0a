#pragma once
// Walks the opaque spans of a sprite frame placed at (x, y), mirrored or not, clipped to a
// width x height area. For each visible span the operation gets the row, the first column, the
// length, and the frame pixel that lands on the first column together with the direction
// (+1, or -1 when mirrored) in which the following pixels are read.
#include <algorithm>

#include "pendra/sprite.h"

namespace pendra {

template <class SpanOp>
void WalkFrame(const Sprite& sprite, const SpriteFrame& frame, int x, int y, bool mirror,
               int clipWidth, int clipHeight, SpanOp&& op) {
  const int top = y - frame.originY;
  const int firstRow = std::max(0, -top);
  const int endRow = std::min<int>(frame.height, clipHeight - top);
  const uint32_t* starts = sprite.row_starts() + frame.firstRow;
  const SpriteRun* runs = sprite.runs();
  const uint8_t* pixels = sprite.pixel_data();
  if (!mirror) {
    const int left = x - frame.originX;
    for (int row = firstRow; row < endRow; ++row) {
      for (uint32_t k = starts[row]; k < starts[row + 1]; ++k) {
        const SpriteRun& run = runs[k];
        int begin = left + run.x;
        int end = begin + run.length;
        int skip = begin < 0 ? -begin : 0;
        begin += skip;
        if (end > clipWidth) end = clipWidth;
        if (begin < end) op(top + row, begin, end - begin, pixels + run.pixels + skip, 1);
      }
    }
    return;
  }
  // Mirrored: frame column c lands on base - c.
  const int base = x + frame.originX;
  for (int row = firstRow; row < endRow; ++row) {
    for (uint32_t k = starts[row]; k < starts[row + 1]; ++k) {
      const SpriteRun& run = runs[k];
      int begin = base - (run.x + run.length - 1);
      int end = base - run.x + 1;
      int skip = begin < 0 ? -begin : 0;
      begin += skip;
      if (end > clipWidth) end = clipWidth;
      if (begin < end) op(top + row, begin, end - begin, pixels + run.pixels + run.length - 1 - skip, -1);
    }
  }
}

}  // namespace pendra

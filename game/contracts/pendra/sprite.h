#pragma once
// A named multi-frame picture. Frames are kept run-length coded: per row, the spans of opaque
// pixels (index 0 is transparent), so drawing copies spans and never tests a pixel.
#include <cstdint>
#include <string>
#include <vector>

struct SpriteRun {
  uint16_t x;       // first column of the span in the frame
  uint16_t length;  // opaque pixels in the span
  uint32_t pixels;  // offset of its first pixel in the sprite's pixel bytes
};

struct SpriteFrame {
  uint16_t width;
  int16_t originX;   // the hot-spot, from the frame's top-left corner
  int16_t originY;
  int16_t originY2;  // free data (the turrets' muzzle markers)
  uint16_t height;
  uint32_t firstRow;  // index of the frame's first row in the sprite's row table
};

class Sprite {
 public:
  Sprite();
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  Sprite(Sprite&&) noexcept = default;
  Sprite& operator=(Sprite&&) noexcept = default;

  // Reads "sprites/<lower-case name>.spr" and its sheet (docs/formats.md). Nonzero on success;
  // on failure the sprite has no frames (it draws nothing) and the problem is reported.
  int load(const char* name);

  int frame_count() const { return static_cast<int>(frames_.size()); }
  // Bytes the sprite's data takes (its frames, row table, spans and pixels).
  long data_size() const;
  // Frame i, or null when there is none.
  const SpriteFrame* frame(int i) const;
  const std::string& name() const { return name_; }

  // Builds a sprite from pictures in memory (loading, tests, tools). The frame is the rectangle
  // (x, y, width, height) of a `pitch`-wide indexed picture; it must lie inside the picture.
  void clear();
  void add_frame(const uint8_t* picture, int pitch, int x, int y, int width, int height,
                 int originX, int originY, int originY2);

  // For drawing: the spans of row `row` of a frame are runs()[row_starts()[f.firstRow + row]]
  // up to runs()[row_starts()[f.firstRow + row + 1]].
  const uint32_t* row_starts() const { return rowStarts_.data(); }
  const SpriteRun* runs() const { return runs_.data(); }
  const uint8_t* pixel_data() const { return pixels_.data(); }

 private:
  std::string name_;
  std::vector<SpriteFrame> frames_;
  std::vector<uint32_t> rowStarts_;
  std::vector<SpriteRun> runs_;
  std::vector<uint8_t> pixels_;
};

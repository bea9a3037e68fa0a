/*
 * Draws sprite frames into a byte-per-pixel Screen, and sets a Screen up as a byte map over a
 * caller's buffer. draw finds the frame and adds the offsets and origin, then hands WalkFrame a
 * span functor. CopySpan writes opaque spans straight or mirrored, and BlendSpan mixes each pixel
 * through a palette blend table. Each functor gets a picture row, a column, a length, a source
 * pointer and a direction, and writes relative to x_offset and y_offset.
 */
#include "pendra/screen.h"

#include <cstring>
#include <type_traits>

#include "pendra/frame_walk.h"
#include "pendra/palette.h"
#include "pendra/sprite.h"

// Indexed by format >> 8. kScreenFormat8 gives index 0 and kNoSurface gives index 8, and both
// entries hold a shift of 1.
const int Screen::convert_accelerator[16] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};

namespace {

// Spans are short (a sprite row); fixed-size overlapping copies beat a call to memcpy.
inline void CopyBytes(uint8_t* target, const uint8_t* source, int length) {
  auto copy = [](uint8_t* t, const uint8_t* s, auto size) { std::memcpy(t, s, decltype(size)::value); };
  using S4 = std::integral_constant<size_t, 4>;
  using S8 = std::integral_constant<size_t, 8>;
  using S16 = std::integral_constant<size_t, 16>;
  // From 4 to 31 bytes, two fixed-size copies, one from each end, cover the span. For 20 bytes, 16
  // go at offset 0 and 16 at offset 4, so bytes 4..15 are written twice with the same values.
  if (length >= 32) {
    std::memcpy(target, source, static_cast<size_t>(length));
  } else if (length >= 16) {
    copy(target, source, S16{});
    copy(target + length - 16, source + length - 16, S16{});
  } else if (length >= 8) {
    copy(target, source, S8{});
    copy(target + length - 8, source + length - 8, S8{});
  } else if (length >= 4) {
    copy(target, source, S4{});
    copy(target + length - 4, source + length - 4, S4{});
  } else {
    for (int i = 0; i < length; ++i) target[i] = source[i];
  }
}

struct CopySpan {
  uint8_t* base;
  int pitch;
  void operator()(int row, int column, int length, const uint8_t* source, int step) const {
    uint8_t* target = base + static_cast<long>(row) * pitch + column;
    if (step > 0) {
      CopyBytes(target, source, length);
      return;
    }
    // Mirrored: eight bytes at a time, reversed by a byte swap.
    int i = 0;
    for (; i + 8 <= length; i += 8) {
      uint64_t eight;
      // source points at the pixel for target[0] and runs backwards, so the block for
      // target[i..i+7] starts seven bytes below source - i. For 11 bytes, one swapped block covers
      // 0..7 and the loop below copies the last three.
      std::memcpy(&eight, source - i - 7, 8);
      eight = __builtin_bswap64(eight);
      std::memcpy(target + i, &eight, 8);
    }
    for (; i < length; ++i) target[i] = *(source - i);
  }
};

struct BlendSpan {
  uint8_t* base;
  int pitch;
  const uint8_t* table;
  void operator()(int row, int column, int length, const uint8_t* source, int step) const {
    uint8_t* target = base + static_cast<long>(row) * pitch + column;
    // The sprite pixel picks a 256-byte row of the table and the pixel already on screen picks the
    // column. A step of -1 reads the source backwards for mirrored frames.
    for (int i = 0; i < length; ++i) target[i] = table[(source[i * step] << 8) | target[i]];
  }
};

}  // namespace

long Screen::mem_required(int width, int height, int n) {
  // A negative slack counts as 0, so 321 x 201 with no slack needs 64521 bytes.
  if (width <= 0 || height <= 0) return 0;
  return static_cast<long>(width) * height + (n > 0 ? n : 0);
}

int Screen::init(void* buffer, int width, int height, int pitch, int n) {
  if (!buffer || width <= 0 || height <= 0 || pitch < width) return 0;
  pixels = static_cast<uint8_t*>(buffer);
  format = kScreenFormat8;
  cleared[0] = cleared[1] = 0;
  this->width = width;
  this->height = height;
  this->pitch = pitch;
  x_offset = y_offset = 0;
  origin_x = origin_y = 0;
  return 1;
}

void Screen::origin(int x, int y) {
  origin_x = x;
  origin_y = y;
}

void Screen::draw(int x, int y, const Sprite* sprite, int frame, int flags, int level) {
  if (!sprite || !pixels || format == kNoSurface) return;
  const SpriteFrame* info = sprite->frame(frame);
  if (!info) return;
  uint8_t* base = pixels + static_cast<long>(y_offset) * pitch + x_offset;
  bool mirror = (flags & kDrawMirror) != 0;
  int step = (flags & kDrawShade) ? pendra::BlendStepOf(level) : 0;
  // A shade step of kBlendSteps or more draws nothing.
  if (step >= pendra::kBlendSteps) return;
  x += origin_x;
  y += origin_y;
  if (step == 0) {
    pendra::WalkFrame(*sprite, *info, x, y, mirror, width, height, CopySpan{base, pitch});
    return;
  }
  const uint8_t* table = pendra::Palette::Get().BlendTable(step);
  pendra::WalkFrame(*sprite, *info, x, y, mirror, width, height, BlendSpan{base, pitch, table});
}

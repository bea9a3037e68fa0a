#pragma once
// A byte-per-pixel picture the game draws into: the 320x200 back buffer of the display, or an
// off-screen byte map (the collision map). The game reads the fields directly.
#include <cstdint>

class Sprite;

// Drawing flags.
constexpr int kDrawMirror = 0x1;     // mirror the frame about its hot-spot's column
constexpr int kDrawShade = 0x10000;  // translucent at `level` 0 (as is) .. 255 (invisible)

struct Screen {
  uint8_t* pixels = nullptr;  // one byte per pixel, rows `pitch` bytes apart
  // kScreenFormat8 for a byte-per-pixel picture; kNoSurface when there is nothing to draw on.
  // format >> 8 indexes convert_accelerator.
  uint32_t format = kNoSurface;
  // The two words after the format word: cleared by the game at start-up, not used by drawing.
  uint32_t cleared[2] = {0, 0};
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  int32_t x_offset = 0;  // where the picture starts inside the pixel buffer
  int32_t y_offset = 0;
  int32_t origin_x = 0;  // added to every later draw (Screen::origin)
  int32_t origin_y = 0;

  static constexpr uint32_t kScreenFormat8 = 0x0008;
  static constexpr uint32_t kNoSurface = 2048;
  // Shift counts by format: a doubled coordinate shifted right by the entry is the byte offset
  // (1 for byte-per-pixel pictures).
  static const int convert_accelerator[16];

  // Bytes an off-screen byte map of w x h pixels needs (the game passes its size plus one in
  // each direction, and its slack `n`).
  static long mem_required(int width, int height, int n);
  // Makes this a byte map over `buffer`: width x height pixels, rows `pitch` bytes apart.
  // Nonzero on success (a buffer, positive sizes, pitch at least the width).
  int init(void* buffer, int width, int height, int pitch, int n);

  // Draws a sprite frame with its hot-spot at (x, y) plus the origin, clipped to the picture.
  // Nothing is drawn for a null sprite, a missing frame, or a screen without a surface.
  void draw(int x, int y, const Sprite* sprite, int frame, int flags, int level);
  void origin(int x, int y);
};

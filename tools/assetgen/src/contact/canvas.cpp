/*
 * Canvas keeps 8-bit RGB pixels, 3 bytes each in row-major order. set ignores out-of-range points;
 * fillRect and checker draw through it, text clips and blends glyph coverage on its own, and save
 * writes the buffer as a PNG.
 */
#include "contact/canvas.h"

#include "core/png_io.h"

namespace assetgen {

Canvas::Canvas(int w, int h, Rgb bg) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3) {
  fillRect(0, 0, w, h, bg);
}

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  size_t i = (static_cast<size_t>(y) * w_ + x) * 3;
  px_[i] = c.r;
  px_[i + 1] = c.g;
  px_[i + 2] = c.b;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgb c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) set(xx, yy, c);
}

void Canvas::checker(int x, int y, int w, int h) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      // Alternates two greys in 4 × 4 squares, measured from the area's corner.
      bool dark = ((xx / 4) + (yy / 4)) & 1;
      set(x + xx, y + yy, dark ? Rgb{58, 64, 58} : Rgb{74, 80, 74});
    }
}

void Canvas::text(const TextArt& art, int x, int y, const std::string& s, Rgb c, int size) {
  TextMask m = art.render(FontFace::Sans, size, s, false);
  for (int yy = 0; yy < m.coverage.height(); ++yy)
    for (int xx = 0; xx < m.coverage.width(); ++xx) {
      float a = m.coverage.at(xx, yy);
      if (a <= 0) continue;
      // penX shifts the mask left so the pen position lands at x.
      int px = x + xx - m.penX, py = y + yy;
      if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
      size_t i = (static_cast<size_t>(py) * w_ + px) * 3;
      // Linear blend by coverage; for example, a = 0.5 moving from 0 toward 200 gives 100.
      px_[i] = static_cast<uint8_t>(px_[i] + (c.r - px_[i]) * a);
      px_[i + 1] = static_cast<uint8_t>(px_[i + 1] + (c.g - px_[i + 1]) * a);
      px_[i + 2] = static_cast<uint8_t>(px_[i + 2] + (c.b - px_[i + 2]) * a);
    }
}

void Canvas::save(const std::filesystem::path& path) const { writeRgbPng(path, w_, h_, px_); }

}  // namespace assetgen

#pragma once
// A 2D array of values: pictures (palette indices), masks, height fields, light buffers.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

template <typename T>
class Grid {
 public:
  Grid() = default;
  Grid(int w, int h, T fill = T{}) : w_(w), h_(h), cells_(static_cast<size_t>(w) * h, fill) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  T& at(int x, int y) { return cells_[static_cast<size_t>(y) * w_ + x]; }
  const T& at(int x, int y) const { return cells_[static_cast<size_t>(y) * w_ + x]; }
  // Reads outside the grid give the fallback; writes outside are dropped.
  T get(int x, int y, T fallback = T{}) const { return inside(x, y) ? at(x, y) : fallback; }
  T clampedGet(int x, int y) const { return at(std::clamp(x, 0, w_ - 1), std::clamp(y, 0, h_ - 1)); }
  void set(int x, int y, T v) {
    if (inside(x, y)) at(x, y) = v;
  }
  void fill(T v) { std::fill(cells_.begin(), cells_.end(), v); }
  std::vector<T>& cells() { return cells_; }
  const std::vector<T>& cells() const { return cells_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<T> cells_;
};

// A picture in palette indices; index 0 is transparent.
using Image = Grid<uint8_t>;
using FloatGrid = Grid<float>;

// Copies the opaque pixels of src with its top-left at (dx, dy).
void blit(Image& dst, const Image& src, int dx, int dy);
void blitMirrored(Image& dst, const Image& src, int dx, int dy);
Image crop(const Image& src, Rect r);
Image mirrored(const Image& src);
// Bounding box of the opaque pixels (empty when there are none).
Rect opaqueBounds(const Image& img);
// Sets the transparent pixels next to opaque ones (4-neighbourhood) to the given colour; colour 0
// picks a darker shade of the neighbour's own ramp.
void outline(Image& img, uint8_t colour);
// Expands the canvas by n pixels on every side.
Image padded(const Image& src, int n);

}  // namespace assetgen

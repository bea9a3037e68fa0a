/*
 * Image helpers built on Grid's clipped set and bounded get. blit, opaqueBounds and outline treat
 * index 0 as transparent.
 */
#include "core/grid.h"

#include "core/palette.h"

namespace assetgen {

void blit(Image& dst, const Image& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (uint8_t c = src.at(x, y)) dst.set(dx + x, dy + y, c);
}

// Destination column x takes source column width-1-x.
void blitMirrored(Image& dst, const Image& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (uint8_t c = src.at(src.width() - 1 - x, y)) dst.set(dx + x, dy + y, c);
}

Image crop(const Image& src, Rect r) {
  // Reads go through get, so any part of r outside src comes out transparent; the result is at
  // least 1 x 1 even for an empty r.
  Image out(std::max(r.w, 1), std::max(r.h, 1));
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.at(x, y) = src.get(r.x + x, r.y + y);
  return out;
}

Image mirrored(const Image& src) {
  Image out(src.width(), src.height());
  blitMirrored(out, src, 0, 0);
  return out;
}

Rect opaqueBounds(const Image& img) {
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.at(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void outline(Image& img, uint8_t colour) {
  // Reads from a copy, so pixels outlined in this pass do not grow the outline further. Neighbours
  // are tried right, left, down, up, and the first opaque one sets the shade at level min(l, 2) -
  // 1: a level-9 neighbour gives level 1, and level 0 or 1 gives level 0.
  Image src = img;
  static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (src.at(x, y)) continue;
      for (int k = 0; k < 4; ++k) {
        uint8_t n = src.get(x + dx[k], y + dy[k]);
        if (!n) continue;
        img.at(x, y) = colour ? colour : shade(rampOf(n), std::min(levelOf(n), 2) - 1);
        break;
      }
    }
}

Image padded(const Image& src, int n) {
  Image out(src.width() + 2 * n, src.height() + 2 * n);
  blit(out, src, n, n);
  return out;
}

}  // namespace assetgen

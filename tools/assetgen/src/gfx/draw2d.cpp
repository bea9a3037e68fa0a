/*
 * Rasterises filled shapes and lines into grids and computes a distance field from a mask. The
 * shape fillers are templates over any grid with width, height and at(). They fill pixels whose
 * centres lie inside the shape, clipped to the grid, and the public wrappers bind them to Image.
 * The rectangle and Bresenham line functions write through Image::set instead.
 */
#include "gfx/draw2d.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

template <typename G, typename V>
void scanPolygon(G& g, const std::vector<Vec2>& pts, V value) {
  // Fewer than three points enclose no area.
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const auto& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(g.height() - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<float> xs;
  // Even-odd scanline fill. Each row samples at y + 0.5, collects the x where edges cross that
  // line, sorts them and fills between pairs. An edge counts only when its ends lie on opposite
  // sides (one at or above, one below), so a shared vertex is counted once and horizontal edges
  // never.
  for (int y = y0; y <= y1; ++y) {
    float sy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixel x is filled when its centre lies between the two crossings. For example, crossings
      // at 1.2 and 4.7 fill x = 1 to 4.
      int xa = static_cast<int>(std::ceil(xs[i] - 0.5f)), xb = static_cast<int>(std::floor(xs[i + 1] - 0.5f));
      for (int x = std::max(xa, 0); x <= std::min(xb, g.width() - 1); ++x) g.at(x, y) = value;
    }
  }
}

template <typename G, typename V>
void scanEllipse(G& g, float cx, float cy, float rx, float ry, V value) {
  int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(g.height() - 1, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y) {
    // Rows whose centre lies outside the ellipse are skipped. The rest fill rx·sqrt(1 − dy²) to
    // either side of cx.
    float dy = (y + 0.5f - cy) / ry;
    if (dy * dy > 1) continue;
    float half = rx * std::sqrt(1 - dy * dy);
    int xa = static_cast<int>(std::ceil(cx - half - 0.5f)), xb = static_cast<int>(std::floor(cx + half - 0.5f));
    for (int x = std::max(xa, 0); x <= std::min(xb, g.width() - 1); ++x) g.at(x, y) = value;
  }
}

template <typename G, typename V>
void thickLine(G& g, Vec2 a, Vec2 b, float width, V value) {
  // A band of the given width along a→b plus round caps at both ends. A near-zero-length segment
  // is drawn as a disc only.
  Vec2 d = b - a;
  float len = d.length();
  if (len < 1e-4f) {
    scanEllipse(g, a.x, a.y, width / 2, width / 2, value);
    return;
  }
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  scanPolygon(g, {a + n, b + n, b - n, a - n}, value);
  scanEllipse(g, a.x, a.y, width / 2, width / 2, value);
  scanEllipse(g, b.x, b.y, width / 2, width / 2, value);
}

}  // namespace

void fillPolygon(Image& img, const std::vector<Vec2>& pts, uint8_t colour) { scanPolygon(img, pts, colour); }
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, uint8_t colour) { scanEllipse(img, cx, cy, rx, ry, colour); }
void drawThickLine(Image& img, Vec2 a, Vec2 b, float width, uint8_t colour) { thickLine(img, a, b, width, colour); }

void fillRect(Image& img, int x, int y, int w, int h, uint8_t colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) img.set(xx, yy, colour);
}

void drawRectOutline(Image& img, int x, int y, int w, int h, uint8_t colour) {
  for (int i = 0; i < w; ++i) {
    img.set(x + i, y, colour);
    img.set(x + i, y + h - 1, colour);
  }
  for (int i = 0; i < h; ++i) {
    img.set(x, y + i, colour);
    img.set(x + w - 1, y + i, colour);
  }
}

void drawLine(Image& img, int x0, int y0, int x1, int y1, uint8_t colour) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    img.set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Two-pass chamfer distance to the nearest non-ink pixel. Ink starts at 1e6 and background at 0.
// The forward pass pulls from the left and upper neighbours, the backward pass from the right and
// lower ones, at cost 1 straight and 1.4142 diagonal. Outside the grid counts as ink when
// edgeInside is true and as background otherwise, so a border ink pixel then gets at most 1.
FloatGrid distanceInside(const Mask& mask, bool edgeInside) {
  int w = mask.width(), h = mask.height();
  constexpr float big = 1e6f;
  FloatGrid d(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) d.at(x, y) = mask.at(x, y) ? big : 0;
  auto get = [&](int x, int y) { return d.inside(x, y) ? d.at(x, y) : (edgeInside ? big : 0.0f); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (d.at(x, y) > 0)
        d.at(x, y) = std::min({d.at(x, y), get(x - 1, y) + 1, get(x, y - 1) + 1, get(x - 1, y - 1) + 1.4142f,
                               get(x + 1, y - 1) + 1.4142f});
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x)
      if (d.at(x, y) > 0)
        d.at(x, y) = std::min({d.at(x, y), get(x + 1, y) + 1, get(x, y + 1) + 1, get(x + 1, y + 1) + 1.4142f,
                               get(x - 1, y + 1) + 1.4142f});
  return d;
}

}  // namespace assetgen

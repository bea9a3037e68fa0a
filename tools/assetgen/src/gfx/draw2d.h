#pragma once
// Flat drawing on palette pictures and on masks.
#include <cstdint>
#include <vector>

#include "core/grid.h"
#include "core/vec.h"

namespace assetgen {

using Mask = Grid<uint8_t>;  // 1 = inside; the same type as Image, so every drawing call works on both

void fillPolygon(Image& img, const std::vector<Vec2>& pts, uint8_t colour);
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, uint8_t colour);
void fillRect(Image& img, int x, int y, int w, int h, uint8_t colour);
void drawLine(Image& img, int x0, int y0, int x1, int y1, uint8_t colour);
void drawThickLine(Image& img, Vec2 a, Vec2 b, float width, uint8_t colour);
void drawRectOutline(Image& img, int x, int y, int w, int h, uint8_t colour);

// Distance (in pixels, chamfer 3-4 approximation) from each inside pixel to the nearest outside one;
// outside pixels get 0. Pixels past the grid edge count as inside when edgeInside is set.
FloatGrid distanceInside(const Mask& mask, bool edgeInside);

}  // namespace assetgen

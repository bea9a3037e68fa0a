#pragma once
// Light buffers: pictures kept as (ramp, brightness) per pixel until they are turned into palette
// indices with ordered dithering, and full-colour buffers for painted backgrounds.
#include <cstdint>

#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

struct Texel {
  float value = 0;       // brightness 0..1 along the ramp
  float depth = 1e9f;    // distance from the viewer (3D renders)
  int16_t part = -1;     // which model part (3D renders)
  Ramp ramp = Ramp::Grey;
  bool opaque = false;
};
using LitBuffer = Grid<Texel>;

struct ColourF {
  float r = 0, g = 0, b = 0;
  ColourF operator+(ColourF o) const { return {r + o.r, g + o.g, b + o.b}; }
  ColourF operator*(float s) const { return {r * s, g * s, b * s}; }
};
using ColourBuffer = Grid<ColourF>;

// 4×4 Bayer threshold in -0.5..0.5.
float bayer4(int x, int y);
// Ramp levels with ordered dithering of the given strength (in levels; 0 = none).
Image quantize(const LitBuffer& buf, float dither = 0.6f);
// Nearest palette colours with ordered dithering (strength in 0..255 colour units).
Image quantizeColour(const ColourBuffer& buf, float dither = 10.0f);
ColourF paletteColour(uint8_t index);
ColourF rampColour(Ramp ramp, float brightness);

}  // namespace assetgen

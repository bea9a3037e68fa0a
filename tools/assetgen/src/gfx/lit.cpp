/*
 * Converts light buffers to palette images with ordered dithering, and palette entries back to
 * float colours. quantize maps each opaque texel's 0..1 value to one of 16 ramp levels after
 * adding a per-pixel threshold scaled by dither; transparent texels keep the image's default.
 * quantizeColour adds the same threshold to all three channels and takes the nearest palette
 * index.
 */
#include "gfx/lit.h"

#include <cmath>

namespace assetgen {

float bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // x & 3 and y & 3 tile the matrix; (m + 0.5) / 16 - 0.5 spreads the 16 entries evenly between
  // about -0.47 and 0.47.
  return (m[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
}

Image quantize(const LitBuffer& buf, float dither) {
  Image img(buf.width(), buf.height());
  for (int y = 0; y < buf.height(); ++y)
    for (int x = 0; x < buf.width(); ++x) {
      const Texel& t = buf.at(x, y);
      if (!t.opaque) continue;
      // Example: value 0.5, dither 0.6, threshold 0.25 gives 7.5 + 0.15 = 7.65, rounded to level
      // 8.
      float level = t.value * 15.0f + bayer4(x, y) * dither;
      img.at(x, y) = shade(t.ramp, static_cast<int>(std::floor(level + 0.5f)));
    }
  return img;
}

Image quantizeColour(const ColourBuffer& buf, float dither) {
  Image img(buf.width(), buf.height());
  for (int y = 0; y < buf.height(); ++y)
    for (int x = 0; x < buf.width(); ++x) {
      const ColourF& c = buf.at(x, y);
      float d = bayer4(x, y) * dither;
      img.at(x, y) = nearestIndex(c.r + d, c.g + d, c.b + d);
    }
  return img;
}

ColourF paletteColour(uint8_t index) {
  const Rgb& c = gamePalette()[index];
  return {float(c.r), float(c.g), float(c.b)};
}

ColourF rampColour(Ramp ramp, float brightness) {
  // Brightness 0.5 gives level 7.5, an even mix of levels 7 and 8; brightness 1 gives lo = hi =
  // 15.
  float level = std::clamp(brightness, 0.0f, 1.0f) * 15.0f;
  int lo = static_cast<int>(level);
  int hi = std::min(lo + 1, 15);
  float t = level - lo;
  return paletteColour(shade(ramp, lo)) * (1 - t) + paletteColour(shade(ramp, hi)) * t;
}

}  // namespace assetgen

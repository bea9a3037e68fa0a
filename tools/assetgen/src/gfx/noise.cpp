/*
 * Value noise. cell hashes an integer lattice point with the seed to 0..1, and at blends the 4
 * (2D) or 8 (3D) surrounding values with a smooth fade, then rescales to -1..1. The 2D lattice is
 * the z = 0 slice of the 3D one. fbm and ridged sum octaves at rising frequency and halving
 * weight, then divide by the total weight.
 */
#include "gfx/noise.h"

#include <cmath>

namespace assetgen {
namespace {
// 6t⁵ - 15t⁴ + 10t³: 0 at 0 and 1 at 1, with flat first and second derivatives at both ends, so
// cell borders leave no visible creases.
inline float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float Noise::cell(int x, int y, int z) const {
  uint32_t h = seed_ ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u) ^
               (static_cast<uint32_t>(z) * 0xcb1ab31fu);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeping 24 bits keeps the ratio exact in a float.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise::at(float x, float y) const {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = fade(x - x0), fy = fade(y - y0);
  float a = mix(cell(x0, y0), cell(x0 + 1, y0), fx);
  float b = mix(cell(x0, y0 + 1), cell(x0 + 1, y0 + 1), fx);
  // Example: all four corners 0.5 give 0.5, which maps to 0.
  return mix(a, b, fy) * 2 - 1;
}

float Noise::at(float x, float y, float z) const {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y)), z0 = static_cast<int>(std::floor(z));
  float fx = fade(x - x0), fy = fade(y - y0), fz = fade(z - z0);
  auto plane = [&](int zz) {
    float a = mix(cell(x0, y0, zz), cell(x0 + 1, y0, zz), fx);
    float b = mix(cell(x0, y0 + 1, zz), cell(x0 + 1, y0 + 1, zz), fx);
    return mix(a, b, fy);
  };
  return mix(plane(z0), plane(z0 + 1), fz) * 2 - 1;
}

float Noise::fbm(float x, float y, int octaves) const {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // The y offset per octave keeps the octaves from sharing the lattice value at the origin.
    sum += at(x, y + i * 17.3f) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Each term lies in -1..1 and the sum is divided by its weights, so the result stays in -1..1;
  // octaves must be positive.
  return sum / norm;
}

float Noise::fbm(float x, float y, float z, int octaves) const {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += at(x, y, z + i * 11.7f) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    z *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

float Noise::ridged(float x, float y, int octaves) const {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // v peaks where the noise crosses zero, and squaring narrows those peaks into thin ridges.
    float v = 1 - std::fabs(at(x, y + i * 31.1f));
    sum += v * v * amp;
    norm += amp;
    x *= 2.1f;
    y *= 2.1f;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace assetgen

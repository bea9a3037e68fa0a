#pragma once
// Seeded value noise in two and three dimensions, and its fractal sums.
#include <cstdint>

namespace assetgen {

class Noise {
 public:
  explicit Noise(uint64_t seed) : seed_(static_cast<uint32_t>(seed ^ (seed >> 32))) {}
  // Smooth noise in -1..1.
  float at(float x, float y) const;
  float at(float x, float y, float z) const;
  // Sum of octaves, each twice the frequency and half the amplitude; result roughly -1..1.
  float fbm(float x, float y, int octaves) const;
  float fbm(float x, float y, float z, int octaves) const;
  // 1 - |noise| summed: sharp ridges, for rock cracks and veins; result 0..1.
  float ridged(float x, float y, int octaves) const;
  // Hash of a lattice point, 0..1.
  float cell(int x, int y, int z = 0) const;

 private:
  uint32_t seed_;
};

}  // namespace assetgen

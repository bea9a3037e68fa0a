#pragma once
// Lumpy rocks: an ellipsoid pushed in and out by noise, ray-marched and lit from the upper left.
#include <cstdint>

#include "core/grid.h"
#include "core/palette.h"
#include "core/vec.h"

namespace assetgen {

struct RockShape {
  Vec3 radius{10, 10, 10};
  float lumpiness = 0.3f;
  float spin = 0;  // degrees about the vertical axis
  Ramp ramp = Ramp::Rock;
  float base = 0.45f;
  uint64_t seed = 1;
};

// A picture of the given size with the rock centred in it, outlined in black.
Image renderRock(const RockShape& shape, int w, int h);

}  // namespace assetgen

#pragma once
// Procedural fire, smoke, sparks and glowing shapes for explosions and projectiles.
#include <cstdint>

#include "core/grid.h"
#include "core/palette.h"
#include "core/vec.h"
#include "gfx/lit.h"

namespace assetgen {

struct BlastStyle {
  Ramp hot = Ramp::Fire;     // flame colours
  Ramp smoke = Ramp::Stone;  // what the fire turns into
  int blobs = 14;
  float spread = 0.8f;       // how far the blobs travel, in radii
  float smokeAmount = 1;     // 0: the blast fades without smoke
  bool sparks = true;
};

// One frame of an explosion filling a square of the given size, at time t (0 start, 1 gone).
Image blastFrame(int size, float t, uint64_t seed, const BlastStyle& style);
// A smoke puff growing and thinning out; t = 1 is fully transparent.
Image puffFrame(int size, float t, uint64_t seed, Ramp ramp, float darkness = 0.5f);
// A soft glowing disc (or ellipse) with a bright core; no outline.
void glowEllipse(LitBuffer& buf, float cx, float cy, float rx, float ry, Ramp ramp, float core, float edge);
// A glowing line from a to b whose brightness falls off across its width.
void glowLine(LitBuffer& buf, Vec2 a, Vec2 b, float width, Ramp ramp, float core, float edge);
// Small bright sparks scattered around a centre.
void sparks(LitBuffer& buf, float cx, float cy, float radius, int count, uint64_t seed, Ramp ramp);

}  // namespace assetgen

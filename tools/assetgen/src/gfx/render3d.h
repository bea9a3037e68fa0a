#pragma once
// Renders a model as shaded pixel art: orthographic view, one light from the upper left, brightness
// mapped onto each part's palette ramp, then dark outlines around the shape and between parts.
#include <cstdint>

#include "core/grid.h"
#include "gfx/lit.h"
#include "gfx/model.h"

namespace assetgen {

struct RenderSettings {
  int width = 32, height = 32;
  float originX = 16, originY = 16;  // pixel where the model origin lands
  float scale = 1;                   // pixels per model unit
  Vec3 light{-0.55f, -0.7f, -0.45f};  // towards the light
  int supersample = 2;
  float dither = 0.55f;
  bool outline = true;
  uint8_t outlineColour = 0;  // 0: a dark shade of the part's own ramp
  float edgeDepth = 2.5f;     // depth jump that draws an inner edge
  int edgeDarken = 3;         // levels the far side of an inner edge loses
  uint64_t grainSeed = 7;
};

LitBuffer renderLit(const Model& model, const RenderSettings& rs);
Image render(const Model& model, const RenderSettings& rs);
// The picture of an already shaded buffer: quantized, inner edges and outline drawn.
Image finish(const LitBuffer& lit, const RenderSettings& rs);

}  // namespace assetgen

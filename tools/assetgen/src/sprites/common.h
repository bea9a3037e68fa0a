#pragma once
// Shared helpers of the sprite groups: material presets and frame helpers.
#include <cmath>
#include <string>

#include "core/jobs.h"
#include "core/sprite.h"
#include "gfx/model.h"
#include "gfx/render3d.h"

namespace assetgen {

namespace mat {
inline Material of(Ramp r, float base = 0.55f, float shine = 0.2f) {
  Material m;
  m.ramp = r;
  m.base = base;
  m.shine = shine;
  return m;
}
inline Material glow(Ramp r, float base) {
  Material m = of(r, base, 0);
  m.glow = 1;
  return m;
}
inline Material rough(Ramp r, float base, float grain) {
  Material m = of(r, base, 0.05f);
  m.grain = grain;
  return m;
}
inline Material glass() { return of(Ramp::Cyan, 0.5f, 0.9f); }
}  // namespace mat

// A view from slightly above that leaves every point at depth 0 where it was on the screen, so
// positions designed in screen pixels (hot-spots, pivots, muzzles) stay exact.
inline Mat3 obliqueView(float tiltDeg) {
  return Mat3::rotX(tiltDeg) * Mat3::scale(1, 1 / std::cos(radians(tiltDeg)), 1);
}

// Renders a model into a frame of the given size with its hot-spot at (hx, hy).
Frame renderFrame(const Model& model, int w, int h, int hx, int hy, const RenderSettings& base = {});

// Registers a job that builds one sprite and writes it.
void addSprite(JobList& jobs, const std::string& category, std::string name, SpriteDef (*make)(Output&), int weight = 1);

}  // namespace assetgen

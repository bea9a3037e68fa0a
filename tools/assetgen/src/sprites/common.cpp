/*
 * Renders a model into a frame whose hot-spot matches the renderer's origin, and wraps a
 * one-sprite builder as a job.
 */
#include "sprites/common.h"

namespace assetgen {

Frame renderFrame(const Model& model, int w, int h, int hx, int hy, const RenderSettings& base) {
  RenderSettings rs = base;
  rs.width = w;
  rs.height = h;
  rs.originX = static_cast<float>(hx);
  rs.originY = static_cast<float>(hy);
  return {render(model, rs), hx, hy, 0};
}

void addSprite(JobList& jobs, const std::string& category, std::string name, SpriteDef (*make)(Output&), int weight) {
  // The job calls make only when it runs, then writes the result.
  jobs.push_back({category, name, [make](Output& out) { out.writeSprite(make(out)); }, weight});
}

}  // namespace assetgen

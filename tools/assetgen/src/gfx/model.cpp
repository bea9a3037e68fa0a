/*
 * Builds models from unit primitives. Each part stores a matrix that scales and then rotates the
 * unit shape, its centre, and a reach that the tracer uses to skip parts. transformed applies a
 * further rotation and offset to a copy of every part, append concatenates part lists, and addRod
 * derives a rotation whose y axis runs from a to b.
 */
#include "gfx/model.h"

namespace assetgen {
namespace {
float reachOf(const Mat3& xf, Prim prim) {
  float r = 0;
  for (int c = 0; c < 3; ++c) {
    Vec3 col{xf.m[0][c], xf.m[1][c], xf.m[2][c]};
    r += col.dot(col);
  }
  // The column lengths add in quadrature; a uniform scale s gives s√3, the box corner distance,
  // and 0.58 brings that near s for spheres; 0.5 adds half a pixel.
  return std::sqrt(r) * (prim == Prim::Sphere ? 0.58f : 1.0f) + 0.5f;
}
}  // namespace

Part& Model::add(Prim prim, Vec3 pos, Vec3 size, const Material& mat, const Mat3& rot) {
  Part p;
  p.prim = prim;
  p.xf = rot * Mat3::scale(size.x, size.y, size.z);
  p.pos = pos;
  p.mat = mat;
  p.reach = reachOf(p.xf, prim);
  parts.push_back(p);
  // The returned reference stays valid only until parts next grows.
  return parts.back();
}

Model Model::transformed(const Mat3& rot, Vec3 offset) const {
  Model out = *this;
  for (auto& p : out.parts) {
    // The new rotation acts after each part's own transform, and centres turn about the model
    // origin.
    p.xf = rot * p.xf;
    p.pos = rot * p.pos + offset;
  }
  return out;
}

void Model::append(const Model& other) { parts.insert(parts.end(), other.parts.begin(), other.parts.end()); }

Part& addRod(Model& m, Vec3 a, Vec3 b, float radius, const Material& mat, Prim prim) {
  Vec3 axis = b - a;
  float half = axis.length() / 2;
  Vec3 y = axis.normalized();
  // Any pair of axes perpendicular to y completes the frame.
  Vec3 helper = std::fabs(y.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  Vec3 x = helper.cross(y).normalized();
  Vec3 z = x.cross(y);
  Mat3 rot;
  rot.m[0][0] = x.x; rot.m[0][1] = y.x; rot.m[0][2] = z.x;
  rot.m[1][0] = x.y; rot.m[1][1] = y.y; rot.m[1][2] = z.y;
  rot.m[2][0] = x.z; rot.m[2][1] = y.z; rot.m[2][2] = z.z;
  // The unit shape spans y -1..1, hence half the length; a cone gets its base at a and its tip at
  // b.
  return m.add(prim, (a + b) * 0.5f, {radius, half, radius}, mat, rot);
}

}  // namespace assetgen

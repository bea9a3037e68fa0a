#pragma once
// Simple solid models built from spheres, boxes, cylinders and cones, each with its own linear
// transform. Units are screen pixels: x right, y down, z away from the viewer.
#include <vector>

#include "core/palette.h"
#include "core/vec.h"

namespace assetgen {

enum class Prim { Sphere, Box, Cylinder, Cone };

struct Material {
  Ramp ramp = Ramp::Metal;
  float base = 0.55f;      // brightness of a surface lit from the side
  float contrast = 0.85f;  // how much the light changes it
  float shine = 0.2f;       // highlight strength
  float glow = 0;          // 1 = self-lit: light ignored
  float grain = 0;         // surface noise amplitude
  float grainScale = 0.35f;
  float gradient = 0;      // brightness added per unit of the shape's own y (flames, beams)
};

// Unit shapes: sphere of radius 1; box -1..1; cylinder of radius 1 along y from -1 to 1; cone along y
// with its base (radius 1) at y = -1 and its tip at y = 1.
struct Part {
  Prim prim = Prim::Sphere;
  Mat3 xf;        // unit shape to model space
  Vec3 pos;       // centre in model space
  Material mat;
  float reach = 1;  // radius of a bounding sphere, for quick rejection
};

class Model {
 public:
  // size = half extents along the shape's own axes; rot turns the shape before placing it at pos.
  Part& add(Prim prim, Vec3 pos, Vec3 size, const Material& mat, const Mat3& rot = Mat3::identity());
  // The whole model turned by rot about the model origin, then moved by offset.
  Model transformed(const Mat3& rot, Vec3 offset = {}) const;
  void append(const Model& other);
  std::vector<Part> parts;
};

// Convenience: a cylinder from a to b with the given radius.
Part& addRod(Model& m, Vec3 a, Vec3 b, float radius, const Material& mat, Prim prim = Prim::Cylinder);

}  // namespace assetgen

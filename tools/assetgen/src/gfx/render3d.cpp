/*
 * Renders a Model orthographically into a LitBuffer. One ray per sample runs along +z from z =
 * -1000, is mapped into each part's unit-shape space, and the nearest hit wins. renderLit
 * supersamples each pixel ss×ss times, averages the shaded values of the hits, keeps the smallest
 * depth and gives the pixel to the part with the most hits. Pixels hit by under half their samples
 * stay transparent. finish quantizes, darkens pixels lying behind a neighbouring part, and
 * outlines if asked; render chains the two.
 */
#include "gfx/render3d.h"

#include <cmath>
#include <limits>

#include "gfx/noise.h"

namespace assetgen {
namespace {

struct Hit {
  float t = std::numeric_limits<float>::max();
  Vec3 normal;  // local
  Vec3 local;   // local hit point
};

// Roots of at² + bt + c in ascending order; false when a is near 0 (a ray parallel to a cylinder
// or cone axis) or when the roots are not real.
bool nearestRoot(float a, float b, float c, float& t0, float& t1) {
  if (std::fabs(a) < 1e-9f) return false;
  float disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  float s = std::sqrt(disc);
  t0 = (-b - s) / (2 * a);
  t1 = (-b + s) / (2 * a);
  if (t0 > t1) std::swap(t0, t1);
  return true;
}

bool hitSphere(Vec3 o, Vec3 d, Hit& h) {
  float t0, t1;
  // Only the entering root counts; t0 < 0 means the ray starts inside or past the sphere. The
  // normal of the unit sphere is the hit point itself.
  if (!nearestRoot(d.dot(d), 2 * o.dot(d), o.dot(o) - 1, t0, t1) || t0 < 0) return false;
  h.t = t0;
  h.local = o + d * t0;
  h.normal = h.local;
  return true;
}

// Slab test: each axis narrows the [tmin, tmax] interval, and axis remembers which slab the ray
// entered last, since that face is the one it hits.
bool hitBox(Vec3 o, Vec3 d, Hit& h) {
  float tmin = -1e30f, tmax = 1e30f;
  int axis = 0;
  float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da[i]) < 1e-9f) {
      if (std::fabs(oa[i]) > 1) return false;
      continue;
    }
    float t1 = (-1 - oa[i]) / da[i], t2 = (1 - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmin < 0) return false;
  h.t = tmin;
  h.local = o + d * tmin;
  float n[3] = {0, 0, 0};
  // The normal points against the ray along the entry axis.
  n[axis] = da[axis] > 0 ? -1.0f : 1.0f;
  h.normal = {n[0], n[1], n[2]};
  return true;
}

// Writes h only when a hit beats the incoming h.t. The side is tried with the nearer root first,
// then each cap, and a nearer cap replaces a side hit.
bool hitCylinder(Vec3 o, Vec3 d, Hit& h) {
  bool found = false;
  float t0, t1;
  if (nearestRoot(d.x * d.x + d.z * d.z, 2 * (o.x * d.x + o.z * d.z), o.x * o.x + o.z * o.z - 1, t0, t1)) {
    for (float t : {t0, t1}) {
      Vec3 p = o + d * t;
      if (t >= 0 && std::fabs(p.y) <= 1 && t < h.t) {
        h = {t, {p.x, 0, p.z}, p};
        found = true;
        break;
      }
    }
  }
  if (std::fabs(d.y) > 1e-9f) {
    for (float cap : {-1.0f, 1.0f}) {
      float t = (cap - o.y) / d.y;
      Vec3 p = o + d * t;
      if (t >= 0 && p.x * p.x + p.z * p.z <= 1 && t < h.t) {
        h = {t, {0, cap, 0}, p};
        found = true;
      }
    }
  }
  return found;
}

bool hitCone(Vec3 o, Vec3 d, Hit& h) {
  // Radius² = k2 (1 - y)²: radius 1 at the base y = -1 and 0 at the tip y = 1.
  constexpr float k2 = 0.25f;
  bool found = false;
  float w = 1 - o.y;
  float t0, t1;
  if (nearestRoot(d.x * d.x + d.z * d.z - k2 * d.y * d.y, 2 * (o.x * d.x + o.z * d.z) + 2 * k2 * w * d.y,
                  o.x * o.x + o.z * o.z - k2 * w * w, t0, t1)) {
    for (float t : {t0, t1}) {
      Vec3 p = o + d * t;
      if (t >= 0 && p.y >= -1 && p.y <= 1 && t < h.t) {
        // Half the gradient of x² + z² - k2 (1 - y)², which is the outward normal of the side.
        h = {t, {p.x, k2 * (1 - p.y), p.z}, p};
        found = true;
        break;
      }
    }
  }
  // Only the base at y = -1 needs a cap.
  if (std::fabs(d.y) > 1e-9f) {
    float t = (-1 - o.y) / d.y;
    Vec3 p = o + d * t;
    if (t >= 0 && p.x * p.x + p.z * p.z <= 1 && t < h.t) {
      h = {t, {0, -1, 0}, p};
      found = true;
    }
  }
  return found;
}

// inv maps world offsets into unit space; normalXf, the inverse transpose, maps local normals back
// and keeps them perpendicular under non-uniform scale.
struct PreparedPart {
  const Part* part;
  Mat3 inv, normalXf;
};

struct Sample {
  bool hit = false;
  float value = 0, depth = 0;
  int part = -1;
};

class Tracer {
 public:
  // rs_ is held by reference and prepared_ points into model.parts, so both must stay alive and
  // unchanged while the tracer is used.
  Tracer(const Model& model, const RenderSettings& rs) : rs_(rs), grain_(rs.grainSeed), light_(rs.light.normalized()) {
    for (const Part& p : model.parts) {
      Mat3 inv = p.xf.inverse();
      prepared_.push_back({&p, inv, inv.transposed()});
    }
  }

  Sample trace(float X, float Y) const {
    Vec3 origin{X, Y, -1000}, dir{0, 0, 1};
    Hit best;
    int bestPart = -1;
    for (size_t i = 0; i < prepared_.size(); ++i) {
      const Part& p = *prepared_[i].part;
      float dx = X - p.pos.x, dy = Y - p.pos.y;
      // Rays are parallel to z, so comparing the x and y distance with the reach is enough to skip
      // a part.
      if (dx * dx + dy * dy > p.reach * p.reach) continue;
      // d = inv * dir, so the local t equals the world distance along z, and hits from different
      // parts compare directly.
      Vec3 o = prepared_[i].inv * (origin - p.pos), d = prepared_[i].inv * dir;
      // Starting from best lets the cylinder and cone tests reject anything not nearer; the check
      // below covers the sphere and box, which overwrite h.
      Hit h = best;
      if (intersect(p.prim, o, d, h) && h.t < best.t) {
        best = h;
        bestPart = static_cast<int>(i);
      }
    }
    Sample s;
    if (bestPart < 0) return s;
    s.hit = true;
    s.part = bestPart;
    s.depth = best.t;
    s.value = shadeAt(prepared_[bestPart], best);
    return s;
  }

 private:
  static bool intersect(Prim prim, Vec3 o, Vec3 d, Hit& h) {
    switch (prim) {
      case Prim::Sphere: return hitSphere(o, d, h);
      case Prim::Box: return hitBox(o, d, h);
      case Prim::Cylinder: return hitCylinder(o, d, h);
      case Prim::Cone: return hitCone(o, d, h);
    }
    return false;
  }

  // Glow parts ignore light. Other parts get base + contrast (diffuse - 0.5) plus highlight and
  // grain; for example, base 0.55 and contrast 0.85 give 0.975 when lit head-on and 0.125 when
  // facing away. Values are not clamped here.
  float shadeAt(const PreparedPart& pp, const Hit& h) const {
    const Material& m = pp.part->mat;
    float grain = 0;
    if (m.grain > 0) {
      // Grain is sampled in unit-shape coordinates, so its pattern stretches with the part.
      Vec3 g = h.local * (m.grainScale * 10);
      grain = grain_.fbm(g.x, g.y, g.z, 3) * m.grain;
    }
    grain += m.gradient * h.local.y;
    if (m.glow > 0) return m.base + grain;
    Vec3 n = (pp.normalXf * h.normal).normalized();
    float diffuse = std::max(0.0f, n.dot(light_));
    Vec3 reflected = n * (2 * n.dot(light_)) - light_;
    // The reflected light's pull toward the viewer (-z), raised to the 10th power, gives a tight
    // highlight.
    float highlight = std::pow(std::max(0.0f, -reflected.z), 10.0f) * m.shine;
    return m.base + m.contrast * (diffuse - 0.5f) + highlight + grain;
  }

  const RenderSettings& rs_;
  Noise grain_;
  Vec3 light_;
  std::vector<PreparedPart> prepared_;
};

void innerEdges(Image& img, const LitBuffer& lit, const RenderSettings& rs) {
  Image src = img;
  for (int y = 0; y < lit.height(); ++y)
    for (int x = 0; x < lit.width(); ++x) {
      const Texel& t = lit.at(x, y);
      if (!t.opaque) continue;
      static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        Texel n = lit.get(x + dx[k], y + dy[k]);
        // Only the farther pixel of a depth step between two parts is darkened, so the line falls
        // on the part behind.
        if (n.opaque && n.part != t.part && t.depth - n.depth > rs.edgeDepth) {
          img.at(x, y) = shifted(src.at(x, y), -rs.edgeDarken);
          break;
        }
      }
    }
}

}  // namespace

LitBuffer renderLit(const Model& model, const RenderSettings& rs) {
  Tracer tracer(model, rs);
  LitBuffer buf(rs.width, rs.height);
  int ss = std::max(1, rs.supersample);
  for (int py = 0; py < rs.height; ++py)
    for (int px = 0; px < rs.width; ++px) {
      int hits = 0, centrePart = -1;
      float sum = 0, depth = 1e9f;
      int votes[64] = {};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          // Example: ss = 2 samples at offsets 0.25 and 0.75 inside the pixel, then shifts by the
          // origin and divides by scale to reach model units.
          float X = (px + (sx + 0.5f) / ss - rs.originX) / rs.scale;
          float Y = (py + (sy + 0.5f) / ss - rs.originY) / rs.scale;
          Sample s = tracer.trace(X, Y);
          if (!s.hit) continue;
          ++hits;
          sum += s.value;
          // Multiplying by scale returns depth to pixel units, the units edgeDepth is compared in.
          depth = std::min(depth, s.depth * rs.scale);
          if (s.part < 64) ++votes[s.part];
          if (centrePart < 0 || (s.part < 64 && votes[s.part] > votes[centrePart])) centrePart = s.part;
        }
      // Example: ss = 2 needs at least 2 of 4 samples to hit.
      if (hits * 2 < ss * ss || centrePart < 0) continue;
      Texel& t = buf.at(px, py);
      t.opaque = true;
      t.value = sum / hits;
      t.depth = depth;
      t.part = static_cast<int16_t>(centrePart);
      t.ramp = model.parts[centrePart].mat.ramp;
    }
  return buf;
}

Image finish(const LitBuffer& lit, const RenderSettings& rs) {
  Image img = quantize(lit, rs.dither);
  // Edges are darkened before the outline is drawn.
  if (rs.edgeDarken > 0) innerEdges(img, lit, rs);
  if (rs.outline) outline(img, rs.outlineColour);
  return img;
}

Image render(const Model& model, const RenderSettings& rs) { return finish(renderLit(model, rs), rs); }

}  // namespace assetgen

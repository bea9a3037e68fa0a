/*
 * Ray-marches a noise-lumped ellipsoid once per pixel, stepping front to back along z, and shades
 * the first hit. The surface lambda turns the sample point by the spin, measures it against the
 * radii and displaces it with fbm noise. Each hit takes a normal from finite differences, a
 * brightness from the fixed light and a sparse pit pattern, and writes one opaque texel; quantize
 * and outline then turn the buffer into the image.
 */
#include "gfx/rock.h"

#include <cmath>

#include "gfx/lit.h"
#include "gfx/noise.h"

namespace assetgen {

Image renderRock(const RockShape& shape, int w, int h) {
  Noise noise(shape.seed);
  LitBuffer buf(w, h);
  Vec3 light = Vec3{-0.55f, -0.7f, -0.45f}.normalized();
  // Rotation about the vertical axis, applied inside surface, so the noise pattern turns with the
  // rock rather than staying fixed to the screen.
  float c = std::cos(radians(shape.spin)), s = std::sin(radians(shape.spin));
  Vec3 r = shape.radius;
  float rmax = std::max({r.x, r.y, r.z});
  auto surface = [&](Vec3 p) {
    Vec3 q{c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
    Vec3 u{q.x / r.x, q.y / r.y, q.z / r.z};
    float n = noise.fbm(u.x * 1.6f + 5, u.y * 1.6f + 5, u.z * 1.6f + 5, 3);
    // Negative inside the lumpy shell; multiplying by the smallest radius turns the unitless gap
    // back into model units, erring short for elongated rocks.
    return (u.length() - (1 - shape.lumpiness * 0.5f + shape.lumpiness * n)) * std::min({r.x, r.y, r.z});
  };
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Rays start in front of the rock and are centred: in a 32-wide image, pixel 0 sits at x =
      // -15.5.
      Vec3 p{px + 0.5f - w / 2.0f, py + 0.5f - h / 2.0f, -rmax * 1.5f};
      for (int step = 0; step < 64 && p.z < rmax * 1.5f; ++step) {
        float d = surface(p);
        if (d < 0.05f) {
          const float e = 0.4f;
          // Forward differences with a 0.4 step, reusing d as the centre sample.
          Vec3 n{surface(p + Vec3{e, 0, 0}) - d, surface(p + Vec3{0, e, 0}) - d, surface(p + Vec3{0, 0, e}) - d};
          n = n.normalized();
          Texel& t = buf.at(px, py);
          t.opaque = true;
          t.ramp = shape.ramp;
          float pits = noise.at(p.x * 0.45f + shape.spin * 0.03f, p.y * 0.45f) > 0.55f ? -0.12f : 0;
          t.value = std::clamp(shape.base + 0.85f * (std::max(0.0f, n.dot(light)) - 0.45f) + pits, 0.02f, 1.0f);
          break;
        }
        // The 0.6 factor under-steps because the distance is only approximate; the 0.2 floor keeps
        // rays advancing near grazing surfaces.
        p.z += std::max(d * 0.6f, 0.2f);
      }
    }
  Image img = quantize(buf, 0.7f);
  outline(img, kBlack);
  return img;
}

}  // namespace assetgen

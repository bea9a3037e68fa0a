/*
 * Paints full-colour backgrounds into a ColourBuffer in 0..255 units, with no clamping here.
 * paintGradient overwrites every pixel, and darkenRect scales pixels. The nebula, star, glow and
 * planet-rim routines add to what is already there, while the planet disc replaces it. Call order
 * therefore matters: the gradient comes first, and a planet hides whatever was painted under its
 * disc.
 */
#include "gfx/paint.h"

#include <cmath>

#include "core/rng.h"
#include "gfx/noise.h"

namespace assetgen {

void paintGradient(ColourBuffer& buf, ColourF top, ColourF bottom) {
  for (int y = 0; y < buf.height(); ++y) {
    // With a single row, t is fixed at 0 to avoid dividing by zero.
    float t = buf.height() > 1 ? y / float(buf.height() - 1) : 0;
    for (int x = 0; x < buf.width(); ++x) buf.at(x, y) = top * (1 - t) + bottom * t;
  }
}

void paintNebula(ColourBuffer& buf, uint64_t seed, ColourF tint, float strength, float scale) {
  Noise noise(seed);
  for (int y = 0; y < buf.height(); ++y)
    for (int x = 0; x < buf.width(); ++x) {
      float n = noise.fbm(x * scale, y * scale * 1.3f, 5);
      float wisps = noise.ridged(x * scale * 2 + 9, y * scale * 2, 3);
      // Example: n = 0 gives 0.24 before the wisps factor; the squaring below makes faint areas
      // fade faster.
      float v = std::clamp((n + 0.15f) * 1.6f, 0.0f, 1.0f) * (0.55f + 0.45f * wisps);
      buf.at(x, y) = buf.at(x, y) + tint * (v * v * strength);
    }
}

void paintStars(ColourBuffer& buf, uint64_t seed, int count) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    int x = static_cast<int>(rng.below(buf.width())), y = static_cast<int>(rng.below(buf.height()));
    float b = rng.uniform();
    // Cubing makes most stars faint; only b above 0.6, which needs a uniform draw above about
    // 0.84, gets the four-pixel cross.
    b = b * b * b;
    // The first test picks a bluish star, the second a warm one, and the rest are near white.
    ColourF c = rng.chance(0.2f) ? ColourF{200, 220, 255} : rng.chance(0.2f) ? ColourF{255, 230, 190} : ColourF{240, 240, 250};
    ColourF& p = buf.at(x, y);
    // Stars can land on the same pixel, and then their light adds.
    p = p + c * (0.25f + 0.75f * b);
    if (b > 0.6f) {
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (buf.inside(x + dx, y + dy)) buf.at(x + dx, y + dy) = buf.at(x + dx, y + dy) + c * 0.3f;
    }
  }
}

void paintPlanet(ColourBuffer& buf, Vec2 centre, float radius, ColourF dark, ColourF light, uint64_t seed, ColourF rim) {
  Noise noise(seed);
  // Negative x and y point up and left, and negative z points toward the viewer, since z grows
  // away from it.
  Vec3 L = Vec3{-0.6f, -0.5f, -0.62f}.normalized();
  for (int y = 0; y < buf.height(); ++y)
    for (int x = 0; x < buf.width(); ++x) {
      float dx = (x + 0.5f - centre.x) / radius, dy = (y + 0.5f - centre.y) / radius;
      float d2 = dx * dx + dy * dy;
      // d2 is the squared radius, so the halo reaches about 1.06 radii; glow falls from 1 at the
      // edge to 0 there and is squared.
      if (d2 > 1.12f) continue;
      if (d2 > 1) {
        float glow = (1.12f - d2) / 0.12f;
        buf.at(x, y) = buf.at(x, y) + rim * (glow * glow * 0.6f);
        continue;
      }
      // The z component is negative so that the surface faces the viewer.
      Vec3 n{dx, dy, -std::sqrt(1 - d2)};
      float lit = std::max(0.0f, n.dot(L));
      // dy is scaled 9 against 2 for dx, which makes horizontal bands; the extra noise term wavers
      // them, and the result is mapped to roughly 0..1.
      float bands = noise.fbm(dx * 2, dy * 9 + noise.at(dx * 3, dy * 3) * 0.6f, 4) * 0.5f + 0.5f;
      ColourF surface = dark * (1 - bands) + light * bands;
      // edge is 0 facing the viewer and 1 at the limb, so the rim light shows only on the lit
      // side's edge.
      float edge = std::pow(1 - std::fabs(n.z), 3.0f);
      // The 0.08 floor keeps the night side faintly visible.
      buf.at(x, y) = surface * (0.08f + 0.92f * lit) + rim * (edge * lit * 0.8f);
    }
}

void paintGlow(ColourBuffer& buf, Vec2 centre, float radius, ColourF colour) {
  for (int y = std::max(0, int(centre.y - radius)); y < std::min(buf.height(), int(centre.y + radius) + 1); ++y)
    for (int x = std::max(0, int(centre.x - radius)); x < std::min(buf.width(), int(centre.x + radius) + 1); ++x) {
      float d = (Vec2{x + 0.5f, y + 0.5f} - centre).length() / radius;
      // Added light falls off quadratically to zero at the radius.
      if (d < 1) buf.at(x, y) = buf.at(x, y) + colour * ((1 - d) * (1 - d));
    }
}

void darkenRect(ColourBuffer& buf, int x0, int y0, int w, int h, float factor) {
  // Both loops clamp to the buffer, and a non-positive w or h paints nothing.
  for (int y = std::max(0, y0); y < std::min(buf.height(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(buf.width(), x0 + w); ++x) buf.at(x, y) = buf.at(x, y) * factor;
}

}  // namespace assetgen

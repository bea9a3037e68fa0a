/*
 * Shades wall-piece masks in each theme's look. shadePiece measures how far each mask pixel lies
 * from the mask's edge. Where another piece always covers the edge (the quiet grid), it eases that
 * distance towards 20, so covered edges get no bevel. It then picks a ramp and a brightness per
 * pixel: plates for the metal base, or else a lit rock relief handed to the theme's look function.
 * The result is quantized and outlined in black except on quiet edges. themeInfo indexes a table
 * that is kept in the enum's order.
 */
#include "scenery/themes.h"

#include <cmath>

#include "core/palette.h"
#include "core/rng.h"
#include "gfx/lit.h"
#include "gfx/noise.h"

namespace assetgen {
namespace {

// The rows must stay in the same order as the Theme enum, because themeInfo indexes this table by
// the enum's value.
const ThemeInfo kThemes[] = {
    {Theme::Cave, "sprJask", "rock caves"},
    {Theme::Jungle, "sprDzg", "jungle"},
    {Theme::Base, "sprBaza", "metal base"},
    {Theme::Arena, "sprArena", "the boss's lair"},
    {Theme::Edge, "sprSkaly", "rocks at the edge of a level"},
};

struct Relief {
  float value;      // lit brightness 0..1
  float upness;     // how much the surface faces up (for moss)
};

// Lit relief of rock: a bevel from the distance to the edge plus lumps from noise.
Relief rockRelief(const FloatGrid& dist, const FloatGrid& quiet, const Noise& noise, int x, int y, float bevel) {
  auto height = [&](int xx, int yy) {
    float d = dist.clampedGet(xx, yy);
    // Where quiet is 1 the distance becomes 20, which is past both bevel widths, so a covered edge
    // stays flat. For example, quiet 0.5 and d 2 give 11.
    d = d + (20 - d) * quiet.clampedGet(xx, yy);
    // The bevel runs from 0 at the edge to 1 once d reaches the bevel width. For example, d 2.25
    // with bevel 9 gives sqrt(0.25) = 0.5, or 3 height units.
    float edge = std::sqrt(std::min(d, bevel) / bevel);
    return edge * 6 + noise.fbm(xx * 0.05f, yy * 0.05f, 4) * 7 + noise.ridged(xx * 0.09f + 30, yy * 0.09f, 2) * 3;
  };
  // Central differences of the height give the slope, so the height is sampled at the four
  // neighbours rather than at (x, y).
  float gx = height(x + 1, y) - height(x - 1, y), gy = height(x, y + 1) - height(x, y - 1);
  Vec3 n = Vec3{-gx * 0.5f, -gy * 0.5f, 1}.normalized();
  Vec3 light = Vec3{-0.55f, -0.75f, 0.7f}.normalized();
  // A flat surface (normal 0,0,1) has n·light of about 0.601, so its value is about 0.5 + 0.7 ×
  // 0.051 ≈ 0.536. Upness is positive where height grows with y, which is up-facing in image rows.
  return {0.5f + 0.7f * (n.dot(light) - 0.55f), -n.y};
}

float crack(const Noise& noise, int x, int y) {
  float r = noise.ridged(x * 0.035f + 11, y * 0.035f - 4, 3);
  // Only ridge values above 0.9 make a crack, scaled so that 0.95 darkens by 0.3 before each
  // look's own factor.
  return r > 0.9f ? (r - 0.9f) * 6 : 0;
}

struct Shaded {
  Ramp ramp;
  float value;
};

Shaded caveLook(const Noise& noise, const Relief& r, int x, int y, float d) {
  float patch = noise.fbm(x * 0.012f + 40, y * 0.012f, 2);
  Ramp ramp = patch > 0.25f ? Ramp::Stone : Ramp::Rock;
  float v = r.value - crack(noise, x, y) * 0.5f - 0.05f;
  // Lit pixels within 1.5 px of the shown edge get a bright rim.
  if (d < 1.5f && r.value > 0.55f) v += 0.12f;
  return {ramp, v};
}

Shaded edgeLook(const Noise& noise, const Relief& r, int x, int y, float d) {
  float v = r.value * 0.9f - crack(noise, x, y) * 0.5f - 0.08f;
  if (d < 1.5f && r.value > 0.55f) v += 0.12f;
  return {Ramp::Stone, v};
}

Shaded jungleLook(const Noise& noise, const Relief& r, int x, int y, float d) {
  // Up-facing slopes and pixels within 6 px of the edge grow moss more easily. A score above 0.7
  // switches the pixel to the jungle ramp.
  float moss = r.upness * 2 + noise.fbm(x * 0.08f, y * 0.08f, 3) * 1.2f + (d < 6 ? 0.5f : 0);
  if (moss > 0.7f) return {Ramp::Jungle, r.value * 0.85f + noise.at(x * 0.4f, y * 0.4f) * 0.08f};
  float root = noise.ridged(x * 0.05f, y * 0.02f + 7, 2);
  // The y frequency is lower than the x frequency, so root ridges stretch along y. A ridge of 0.95
  // gives wood at 0.51.
  if (root > 0.93f) return {Ramp::Wood, 0.45f + (root - 0.93f) * 3};
  return {Ramp::Rock, r.value * 0.8f - crack(noise, x, y) * 0.4f};
}

Shaded arenaLook(const Noise& noise, const Relief& r, int x, int y, float d) {
  float vein = noise.ridged(x * 0.03f + 5, y * 0.03f + 5, 3);
  // A vein of 0.96 shows as red at 0.55 + 0.08 = 0.63.
  if (vein > 0.95f) return {Ramp::Red, 0.55f + (vein - 0.95f) * 8};
  float rib = std::sin(y * 0.25f + noise.at(x * 0.05f, y * 0.02f) * 3);
  // The sine gives horizontal stone ribs about 25 px apart (2π / 0.25), warped by noise, with
  // violet rock between them.
  return {rib > 0.8f ? Ramp::Stone : Ramp::Violet, r.value * 0.85f - (rib > 0.8f ? 0.1f : 0)};
}

// Metal base: bevelled plates in a 24-pixel grid with seams, rivets and warning stripes.
Shaded baseLook(const Noise& noise, float d, float quiet, int x, int y, int variant) {
  // The same quiet easing as the rock relief, but over a 4-px bevel scaled to 0..1.
  float bevel = std::min(d + (20 - d) * quiet, 4.0f) / 4;
  // Adding 24 before the second modulo keeps the position inside a plate between 0 and 23 for
  // negative coordinates, e.g. x = -1 gives 23.
  int gx = ((x % 24) + 24) % 24, gy = ((y % 24) + 24) % 24;
  // Masking with 7 gives each plate one of eight brightness steps of 0.015, from 0.42 to 0.525.
  int cellHash = ((x / 24) * 73 + (y / 24) * 151 + variant * 17) & 7;
  float v = 0.42f + cellHash * 0.015f + noise.at(x * 0.3f, y * 0.3f) * 0.02f;
  // Column and row 0 of each plate are the dark seam, 1 is the lit lip, and 23 is the shaded far
  // side.
  if (gx == 0 || gy == 0) v = 0.18f;
  else if (gx == 1 || gy == 1) v += 0.14f;
  else if (gx == 23 || gy == 23) v -= 0.1f;
  // Four rivets per plate, at positions 4 and 20 on each axis.
  if ((gx == 4 || gx == 20) && (gy == 4 || gy == 20)) v = 0.8f;
  // Within 4 px of a shown edge the bevel overrides seams and rivets.
  if (bevel < 1) v = 0.25f + 0.5f * bevel;
  // Only variant 1 gets warning stripes, in a band 3 to 8 px inside an uncovered edge. (x + y) / 4
  // alternates every 4 px along the diagonal, giving gold and grey stripes.
  if (variant == 1 && d >= 3 && d < 8 && quiet < 0.5f) {
    bool yellow = ((x + y) / 4) % 2 == 0;
    return {yellow ? Ramp::Gold : Ramp::Grey, yellow ? 0.7f : 0.18f};
  }
  return {Ramp::Metal, v};
}

}  // namespace

const ThemeInfo& themeInfo(Theme theme) { return kThemes[static_cast<int>(theme)]; }

Image shadePiece(const PieceMask& piece, Theme theme, uint64_t seed) {
  const Mask& mask = piece.mask;
  FloatGrid dist = distanceInside(mask, true);
  Noise noise(seed);
  LitBuffer buf(mask.width(), mask.height());
  // The variant is the seed's parity; only the metal-base look uses it.
  int variant = static_cast<int>(seed % 2);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.at(x, y)) continue;
      float d = dist.at(x, y), quiet = piece.quiet.at(x, y);
      // The looks get the eased distance, so covered edges show no rim highlight or edge moss.
      float shownD = d + (20 - d) * quiet;
      Shaded s;
      if (theme == Theme::Base) {
        s = baseLook(noise, d, quiet, x, y, variant);
      } else {
        // The edge rocks get a wider bevel of 12 px; the other rock themes get 9.
        Relief r = rockRelief(dist, piece.quiet, noise, x, y, theme == Theme::Edge ? 12 : 9);
        switch (theme) {
          case Theme::Cave: s = caveLook(noise, r, x, y, shownD); break;
          case Theme::Jungle: s = jungleLook(noise, r, x, y, shownD); break;
          case Theme::Arena: s = arenaLook(noise, r, x, y, shownD); break;
          default: s = edgeLook(noise, r, x, y, shownD); break;
        }
      }
      Texel& t = buf.at(x, y);
      t.opaque = true;
      t.ramp = s.ramp;
      // The clamp keeps every mask pixel at 0.04 or above.
      t.value = std::clamp(s.value, 0.04f, 1.0f);
    }
  Image img = quantize(buf, 0.6f);
  // Outline the rock where its edge shows.
  Image out = img;
  // The outline is drawn into a copy, so new black pixels are not counted as neighbours and the
  // outline stays one pixel wide.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Only transparent pixels next to rock are outlined, and none where the quiet grid says
      // another piece covers that spot.
      if (img.at(x, y) || piece.quiet.at(x, y) > 0.5f) continue;
      bool edge = img.get(x - 1, y) || img.get(x + 1, y) || img.get(x, y - 1) || img.get(x, y + 1);
      if (edge) out.at(x, y) = kBlack;
    }
  return out;
}

}  // namespace assetgen

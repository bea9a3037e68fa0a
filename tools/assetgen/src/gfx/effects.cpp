/*
 * Renders explosion and smoke-puff animation frames, and draws glowing discs, lines and sparks,
 * into a LitBuffer that quantize then turns into a palette Image. blastFrame places seeded blobs
 * that drift outward and upward as t grows and takes the strongest blob falloff at each pixel. It
 * perturbs that falloff with 3D noise that moves with t, then picks fire, smoke or nothing by
 * thresholds that rise over time. Every write goes through setTexel, so overlapping shapes keep
 * the brighter value on the same ramp, while a different ramp always overwrites. Blob placement
 * and noise depend only on seed, so frames of one seed move smoothly as t changes.
 */
#include "gfx/effects.h"

#include <cmath>
#include <vector>

#include "core/rng.h"
#include "gfx/noise.h"

namespace assetgen {
namespace {

// angle and speed set the drift direction and distance as a fraction of style.spread radii; radius
// is relative to the half-size R; heat scales the blob's peak field.
struct Blob {
  float angle, speed, radius, heat;
};

// Returns count + 1 blobs: the random ones plus a fixed core, so even count 0 gives a centred
// blast.
std::vector<Blob> makeBlobs(uint64_t seed, int count) {
  Rng rng(seed);
  std::vector<Blob> blobs;
  for (int i = 0; i < count; ++i)
    blobs.push_back({rng.uniform(0, 2 * kPi), rng.uniform(0.15f, 1.0f), rng.uniform(0.35f, 0.65f), rng.uniform(0.75f, 1.0f)});
  // Speed 0 keeps the core at the centre, apart from the upward drift that every blob gets.
  blobs.push_back({0, 0, 0.7f, 1.0f});  // the core
  return blobs;
}

void setTexel(LitBuffer& buf, int x, int y, Ramp ramp, float value) {
  Texel& t = buf.at(x, y);
  // Same ramp keeps the maximum value; a different ramp replaces the texel whatever its value.
  if (t.opaque && t.value >= value && t.ramp == ramp) return;
  t.opaque = true;
  t.ramp = ramp;
  t.value = value;
}

}  // namespace

Image blastFrame(int size, float t, uint64_t seed, const BlastStyle& style) {
  LitBuffer buf(size, size);
  std::vector<Blob> blobs = makeBlobs(seed, style.blobs);
  Noise noise(seed * 31 + 7);
  float R = size * 0.5f;
  // Example: t = 0.25 gives 1 - 0.6² = 0.64; grow reaches 1 at t = 0.625 and stays there.
  float grow = 1 - std::pow(1 - std::min(t * 1.6f, 1.0f), 2.0f);  // fast at first, then slower
  // Falls to 0 near t = 0.645, after which fire is never positive and only smoke can be drawn.
  float heat = std::max(0.0f, 1.0f - t * 1.55f);
  float thin = smoothstep(0.3f, 1.0f, t);  // how much of the cloud has broken up
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f - R, py = y + 0.5f - R;
      float raw = -1;
      for (const Blob& b : blobs) {
        float bx = std::cos(b.angle) * b.speed * style.spread * R * grow;
        float by = std::sin(b.angle) * b.speed * style.spread * R * grow - t * R * 0.15f;  // smoke rises
        float r = b.radius * R * (0.35f + 0.65f * grow) * (1 - 0.25f * t);
        // Field is distance in blob radii; the 0.5 floor keeps the divisor at least half a pixel.
        float d = std::sqrt((px - bx) * (px - bx) + (py - by) * (py - by)) / std::max(r, 0.5f);
        raw = std::max(raw, (1 - d) * b.heat);
      }
      // fbm stays within -1..1, so n * 0.3 cannot lift such a pixel above 0 and past any
      // threshold; skipping only saves the noise call.
      if (raw < -0.3f) continue;
      float n = noise.fbm(x * 0.22f, y * 0.22f, t * 3, 3);
      float field = raw + n * 0.3f;
      float fireThreshold = 0.05f + t * 0.3f;
      // Example: t = 0, field 0.5: threshold 0.05, heat 1, fire = 0.45 * 1.6 = 0.72, well above
      // the 0.12 cut.
      float fire = (field - fireThreshold) * heat * 1.6f;
      if (fire > 0.12f) {
        setTexel(buf, x, y, style.hot, std::clamp(0.3f + fire * 0.75f + n * 0.25f, 0.0f, 1.0f));
        continue;
      }
      // Smoke: a shell around the fire that thins out into wisps.
      float smokeThreshold = 0.12f + thin * 0.5f;
      // smokeAmount acts only as an on/off switch here; smoke also waits until t passes 0.12.
      if (style.smokeAmount > 0 && t > 0.12f && field > smokeThreshold) {
        // Density runs from 0 at the threshold to 1 at field 1.
        float density = (field - smokeThreshold) / (1 - smokeThreshold);
        // px + py is negative toward the upper left, so that side of the smoke is brighter.
        float light = 0.5f - (px + py) / (3 * R);
        setTexel(buf, x, y, style.smoke, std::clamp(0.2f + density * 0.3f + light * 0.25f, 0.05f, 0.7f));
      }
    }
  // Sparks sit on a ring that widens from half the radius as t grows.
  if (style.sparks && t > 0.1f && t < 0.75f) sparks(buf, R, R, R * (0.5f + t * 0.6f), 6, seed + 99, style.hot);
  Image img = quantize(buf, 0.8f);
  // Only the first half of the animation gets an outline, in level 1 of the hot ramp.
  if (t < 0.5f) outline(img, shade(style.hot, 1));
  return img;
}

Image puffFrame(int size, float t, uint64_t seed, Ramp ramp, float darkness) {
  LitBuffer buf(size, size);
  if (t >= 0.999f) return quantize(buf);
  Noise noise(seed);
  float R = size * 0.5f;
  // The radius grows from 0.6R to R while the threshold rises from 0.02 to 0.64, so the puff
  // spreads and thins at once.
  float r = R * (0.6f + 0.4f * t);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f - R, py = y + 0.5f - R;
      float d = std::sqrt(px * px + py * py) / r;
      float n = noise.fbm(x * 0.35f, y * 0.35f, t * 2, 2);
      float field = 1 - d + n * 0.35f;
      float threshold = 0.02f + t * 0.62f;
      if (field <= threshold) continue;
      // Lit from the upper left.
      float light = 0.5f - (px + py) / (2.8f * R);
      // darkness 0 gives a base of 0.7; darkness 1 leaves only light and noise.
      setTexel(buf, x, y, ramp, std::clamp((1 - darkness) * 0.7f + light * 0.35f + n * 0.1f, 0.05f, 0.95f));
    }
  return quantize(buf, 0.7f);
}

// Scans the bounding box grown by one pixel; brightness follows d², staying near core longer
// before it drops to edge at the rim.
void glowEllipse(LitBuffer& buf, float cx, float cy, float rx, float ry, Ramp ramp, float core, float edge) {
  for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
      if (!buf.inside(x, y)) continue;
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      setTexel(buf, x, y, ramp, lerp(core, edge, d * d));
    }
}

// Projects each pixel centre onto the segment, clamped to its ends, so the ends are round caps;
// the len2 floor turns a zero-length line into a disc around a.
void glowLine(LitBuffer& buf, Vec2 a, Vec2 b, float width, Ramp ramp, float core, float edge) {
  Vec2 ab = b - a;
  float len2 = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
  int x0 = static_cast<int>(std::min(a.x, b.x) - width - 1), x1 = static_cast<int>(std::max(a.x, b.x) + width + 1);
  int y0 = static_cast<int>(std::min(a.y, b.y) - width - 1), y1 = static_cast<int>(std::max(a.y, b.y) + width + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!buf.inside(x, y)) continue;
      Vec2 p{x + 0.5f, y + 0.5f};
      float u = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
      Vec2 q = a + ab * u;
      float d = (p - q).length() / (width / 2);
      if (d > 1) continue;
      setTexel(buf, x, y, ramp, lerp(core, edge, d));
    }
}

// Each spark is one pixel at full brightness, placed 0.6 to 1.0 radius out; sparks off the buffer
// are dropped.
void sparks(LitBuffer& buf, float cx, float cy, float radius, int count, uint64_t seed, Ramp ramp) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float a = rng.uniform(0, 2 * kPi), r = radius * rng.uniform(0.6f, 1.0f);
    int x = static_cast<int>(cx + std::cos(a) * r), y = static_cast<int>(cy + std::sin(a) * r);
    if (buf.inside(x, y)) setTexel(buf, x, y, ramp, 1.0f);
  }
}

}  // namespace assetgen

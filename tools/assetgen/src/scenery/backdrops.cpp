/*
 * Paints each theme's backdrops. The 320 x 200 backgrounds are built in floating-point colour and
 * then quantized. The 320 x 240 middle-plane pictures are drawn directly with ramp shades and
 * outlined. Each background painter layers a gradient, noise-shaped rock, trunks or panels, and
 * glows onto one buffer. Its Noise uses the caller's seed, and an Rng uses a fixed offset from
 * that seed. variant moves a light, a window or a haze band between two settings.
 * backgroundPicture chooses a painter by theme. middlePicture changes its ramp and extras by
 * theme.
 */
#include "scenery/backdrops.h"

#include <cmath>

#include "core/rng.h"
#include "gfx/draw2d.h"
#include "gfx/noise.h"
#include "gfx/paint.h"

namespace assetgen {
namespace {

constexpr int W = 320, H = 200;

// Linear blend: t 0 gives a and t 1 gives b.
ColourF mix(ColourF a, ColourF b, float t) { return a * (1 - t) + b * t; }

// Layers of rock silhouettes hanging from the top and rising from the bottom, darker further back.
void caveLayers(ColourBuffer& buf, const Noise& noise, ColourF near, ColourF far, int layers) {
  for (int layer = 0; layer < layers; ++layer) {
    // depth runs from 0 on the first layer to 1 on the last. max(1, ...) stops a single layer from
    // dividing by zero, so that layer gets depth 0.
    float depth = layer / float(std::max(1, layers - 1));
    // Later layers paint over earlier ones, so the far colour lies at the back and the near colour
    // in front.
    ColourF c = mix(far, near, depth);
    // With 3 layers, depth is 0, 0.5 and 1, which gives reaches of 25, 42.5 and 60 pixels.
    float reach = 25 + 35 * depth;
    for (int x = 0; x < buf.width(); ++x) {
      // fbm is halved and shifted by 0.5. If fbm lies in -1..1, the ceiling hangs between 40% and
      // 100% of reach.
      float top = reach * (0.4f + 0.6f * (noise.fbm(x * 0.02f + layer * 7, 1.5f, 4) * 0.5f + 0.5f));
      // Squaring only the positive part of the noise leaves most columns with no spike and a few
      // with sharp ones. The farthest layer gets none because its depth is 0.
      float spike = std::pow(std::max(0.0f, noise.at(x * 0.09f + layer * 3, 4.0f)), 2.0f) * 40 * depth;
      float bottom = buf.height() - reach * (0.3f + 0.7f * (noise.fbm(x * 0.018f + layer * 5, 8.5f, 4) * 0.5f + 0.5f));
      for (int y = 0; y < buf.height(); ++y) {
        bool rock = y < top + spike || y > bottom;
        if (!rock) continue;
        // Noise varies each pixel's brightness around 0.8 of the layer colour.
        float shadeBy = 0.8f + 0.2f * noise.at(x * 0.2f, y * 0.2f + layer);
        buf.at(x, y) = c * shadeBy;
      }
    }
  }
}

ColourBuffer caveBackground(uint64_t seed, int variant) {
  ColourBuffer buf(W, H);
  Noise noise(seed);
  paintGradient(buf, {14, 10, 16}, {26, 18, 20});
  // variant moves the large glow from x 90 to x 230.
  paintGlow(buf, {variant ? 230.0f : 90.0f, 90}, 120, {30, 22, 30});
  caveLayers(buf, noise, {48, 36, 32}, {22, 18, 24}, 3);
  Rng rng(seed + 5);
  // seed + 5 keeps this Rng's draws apart from the Noise seeded with seed.
  for (int i = 0; i < 7; ++i) paintGlow(buf, {rng.uniform(20, 300), rng.uniform(60, 180)}, rng.uniform(4, 9), {10, 50, 70});
  return buf;
}

ColourBuffer jungleBackground(uint64_t seed, int variant) {
  ColourBuffer buf(W, H);
  Noise noise(seed);
  paintGradient(buf, {6, 20, 14}, {12, 30, 16});
  Rng rng(seed + 3);
  for (int layer = 0; layer < 3; ++layer) {
    // Trunk colour steps from darkest at layer 0 to lightest at layer 2.
    ColourF trunk = mix(ColourF{12, 28, 18}, ColourF{34, 44, 22}, layer / 2.0f);
    // Layer 0 gets 5 trunks, layer 1 gets 7 and layer 2 gets 9.
    for (int t = 0; t < 5 + layer * 2; ++t) {
      float x0 = rng.uniform(0, W), width = 6 + layer * 5 + rng.uniform(0, 6);
      for (int y = 0; y < H; ++y)
        for (int x = static_cast<int>(x0); x < x0 + width && x < W; ++x) {
          float bark = noise.at(x * 0.5f, y * 0.05f + t) * 0.15f;
          // Shading lightens across the trunk by up to 0.2 from its left side to its right, plus
          // bark noise.
          buf.at(x, y) = trunk * (0.85f + bark + (x - x0) / width * 0.2f);
        }
    }
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        float leaves = noise.fbm(x * 0.04f + layer * 9, y * 0.05f, 4);
        // The band favours leaves at the top and bottom. In the middle, leaves must exceed 0.55 to
        // pass 0.15; at the top they only need more than -0.05. The top band ends at y 60 on layer
        // 0 and y 80 on layer 2.
        float band = (y < 60 + layer * 10) ? 0.2f : (y > 150 - layer * 5 ? 0.1f : -0.4f);
        if (leaves + band > 0.15f) buf.at(x, y) = mix(ColourF{8, 30, 12}, ColourF{30, 70, 24}, layer / 2.0f) * (0.8f + leaves * 0.4f);
      }
  }
  // Haze across rows 90..139 peaks at y 115 and fades to zero 25 rows away. variant selects a
  // strength of 1.3 or 0.8.
  for (int y = 90; y < 140; ++y)
    for (int x = 0; x < W; ++x) buf.at(x, y) = buf.at(x, y) + ColourF{10, 18, 14} * (1 - std::fabs(y - 115) / 25.0f) * (variant ? 1.3f : 0.8f);
  // The darkening comes before the small glows, so the glows are painted over it and are not
  // dimmed.
  darkenRect(buf, 0, 0, W, H, 0.5f);
  for (int i = 0; i < 14; ++i) paintGlow(buf, {rng.uniform(0, W), rng.uniform(40, 190)}, 2.5f, {120, 140, 40});
  return buf;
}

ColourBuffer baseBackground(uint64_t seed, int variant) {
  ColourBuffer buf(W, H);
  Noise noise(seed);
  paintGradient(buf, {12, 14, 24}, {18, 20, 30});
  // Far wall of big panels with a window onto the stars.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Panels are 40 x 32. Row or column 0 of each panel is a dark seam and row or column 1 is a
      // light bevel; the bevel is set second and so wins where they meet.
      int gx = x % 40, gy = y % 32;
      // Integer division gives every pixel of a panel the same noise brightness.
      float v = 0.9f + noise.at(x / 40 * 3.1f, y / 32 * 2.3f) * 0.1f;
      if (gx == 0 || gy == 0) v = 0.6f;
      if (gx == 1 || gy == 1) v = 1.15f;
      buf.at(x, y) = buf.at(x, y) * v;
    }
  // The 110 x 70 window sits at x 60 or x 180. With its 3-pixel frame it spans at most x 57..292
  // and y 47..122, inside 320 x 200.
  int wx = variant ? 180 : 60, wy = 50;
  ColourBuffer stars(110, 70);
  paintGradient(stars, {2, 2, 10}, {8, 4, 20});
  paintStars(stars, seed + 9, 60);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 110; ++x) buf.at(wx + x, wy + y) = stars.at(x, y);
  // The top and bottom bars extend 3 pixels past each side to cover the corners. Top and left are
  // light; bottom and right are dark.
  for (int x = wx - 3; x < wx + 113; ++x)
    for (int t = 0; t < 3; ++t) {
      buf.at(x, wy - 3 + t) = {60, 66, 80};
      buf.at(x, wy + 70 + t) = {30, 32, 44};
    }
  for (int y = wy; y < wy + 70; ++y)
    for (int t = 0; t < 3; ++t) {
      buf.at(wx - 3 + t, y) = {60, 66, 80};
      buf.at(wx + 110 + t, y) = {30, 32, 44};
    }
  // A ledge across the full width over rows 150..159, with a brighter top row.
  for (int y = 150; y < 160; ++y)
    for (int x = 0; x < W; ++x) buf.at(x, y) = ColourF{40, 44, 56} * (y == 150 ? 1.4f : 1.0f);
  Rng rng(seed + 1);
  // The indicator glows alternate between red and green.
  for (int i = 0; i < 10; ++i) paintGlow(buf, {rng.uniform(0, W), rng.uniform(10, 190)}, 3, i % 2 ? ColourF{120, 30, 20} : ColourF{20, 120, 60});
  return buf;
}

ColourBuffer arenaBackground(uint64_t seed) {
  ColourBuffer buf(W, H);
  Noise noise(seed);
  paintGradient(buf, {20, 6, 24}, {34, 8, 20});
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // pow(vein, 8) keeps only the ridge crests: 0.9 gives about 0.43 and 0.5 gives about 0.004,
      // which leaves thin bright veins.
      float vein = noise.ridged(x * 0.02f, y * 0.02f, 3);
      float flesh = noise.fbm(x * 0.03f, y * 0.03f, 4);
      buf.at(x, y) = buf.at(x, y) * (0.8f + flesh * 0.4f) + ColourF{90, 10, 20} * std::pow(vein, 8.0f);
    }
  paintGlow(buf, {160, 100}, 140, {30, 8, 30});
  return buf;
}

}  // namespace

// Any theme other than Cave, Jungle and Base gets the arena painter, which ignores variant.
Image backgroundPicture(Theme theme, uint64_t seed, int variant) {
  switch (theme) {
    case Theme::Cave: return quantizeColour(caveBackground(seed, variant), 8);
    case Theme::Jungle: return quantizeColour(jungleBackground(seed, variant), 8);
    case Theme::Base: return quantizeColour(baseBackground(seed, variant), 8);
    default: return quantizeColour(arenaBackground(seed), 8);
  }
}

// Middle plane: silhouettes along the top and bottom, open in the middle; 320 x 240.
Image middlePicture(Theme theme, uint64_t seed, int variant) {
  constexpr int MH = 240;
  Image img(W, MH);
  Noise noise(seed);
  // Cave, and any theme not named here, falls back to the stone ramp.
  Ramp ramp = theme == Theme::Jungle ? Ramp::Jungle : theme == Theme::Base ? Ramp::Metal : theme == Theme::Arena ? Ramp::Violet : Ramp::Stone;
  for (int x = 0; x < W; ++x) {
    // variant offsets the noise by 10 units per step, so the two variants get different
    // silhouettes from one seed.
    float hang = 28 + 26 * noise.fbm(x * 0.025f + variant * 10, 0.5f, 4);
    float rise = 26 + 24 * noise.fbm(x * 0.02f + variant * 10, 7.5f, 4);
    // Only Cave and Arena add sparse ceiling spikes, each up to 60 times the cubed positive noise.
    if (theme == Theme::Cave || theme == Theme::Arena) hang += std::pow(std::max(0.0f, noise.at(x * 0.12f, 3.0f)), 3.0f) * 60;
    for (int y = 0; y < MH; ++y) {
      // Pixels between the two edges are skipped and left untouched, which keeps the middle open.
      bool top = y < hang, bottom = y > MH - rise;
      if (!top && !bottom) continue;
      float edge = top ? hang - y : y - (MH - rise);
      // edge is capped at 6 and divided by 3, so the level rises by 0, 1 or 2 with depth, plus 1
      // where noise exceeds 0.5. Jungle starts at 1 and the other themes at 2, giving levels 1..4
      // or 2..5.
      int level = (theme == Theme::Jungle ? 1 : 2) + static_cast<int>(std::min(edge, 6.0f) / 3) + (noise.at(x * 0.3f, y * 0.3f) > 0.5f ? 1 : 0);
      img.at(x, y) = shade(ramp, level);
    }
  }
  if (theme == Theme::Base) {
    for (int x = 0; x < W; ++x)
      for (int y : {34, 35, 36, 206, 207}) img.at(x, y) = shade(Ramp::Metal, y % 2 ? 4 : 6);
    // Struts every 32 pixels from x 8. They climb at 45 degrees from the top rail and fall at half
    // that slope from the bottom rail.
    for (int x = 8; x < W; x += 32)
      for (int d = 0; d < 30; ++d) {
        img.set(x + d, 36 - d, shade(Ramp::Metal, 4));
        img.set(x + d, 207 + d / 2, shade(Ramp::Metal, 4));
      }
  }
  if (theme == Theme::Jungle) {
    // seed + 2 keeps vine placement apart from the Noise's pattern.
    Rng rng(seed + 2);
    for (int v = 0; v < 9; ++v) {
      float x0 = rng.uniform(0, W), len = rng.uniform(40, 110);
      for (int y = 0; y < len; ++y) {
        int x = static_cast<int>(x0 + std::sin(y * 0.08f + v) * 3);
        img.set(x, y, shade(Ramp::Jungle, 2));
        // Every ninth row of a vine gets a leaf.
        if (y % 9 == 0) fillEllipse(img, x + 2.0f, float(y), 2.5f, 1.3f, shade(Ramp::Jungle, 3));
      }
    }
  }
  // The outline is drawn last, so it surrounds the silhouettes, rails and vines together.
  outline(img, kBlack);
  return img;
}

}  // namespace assetgen

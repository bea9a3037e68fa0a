/*
 * Builds the 256-colour game palette once from per-ramp key colours and answers index questions
 * about it. An index is ramp * 16 + level, with indices 0 and 1 forced to black. shade, rampOf,
 * levelOf and shifted do this arithmetic. nearestIndex maps any colour to the closest opaque index
 * through a lookup cube, which is built from gamePalette on first use.
 */
#include "core/palette.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace assetgen {
namespace {

struct Key {
  float pos;
  Rgb colour;
};

// Key colours of each ramp; the sixteen levels are interpolated between them.
const std::vector<Key>& rampKeys(Ramp ramp) {
  // One key list per Ramp in enum order, with positions rising from 0 to 1.
  static const std::vector<Key> keys[kRampCount] = {
      {{0, {0, 0, 0}}, {0.1f, {14, 14, 20}}, {0.55f, {112, 112, 124}}, {1, {255, 255, 255}}},
      {{0, {10, 12, 20}}, {0.3f, {42, 50, 66}}, {0.6f, {104, 116, 136}}, {0.85f, {176, 188, 204}}, {1, {244, 248, 255}}},
      {{0, {6, 8, 26}}, {0.3f, {20, 38, 94}}, {0.6f, {54, 98, 176}}, {0.85f, {126, 176, 232}}, {1, {226, 242, 255}}},
      {{0, {18, 10, 10}}, {0.3f, {62, 40, 30}}, {0.6f, {116, 82, 56}}, {0.85f, {176, 138, 100}}, {1, {236, 214, 176}}},
      {{0, {12, 10, 18}}, {0.3f, {44, 40, 56}}, {0.6f, {88, 80, 100}}, {0.85f, {142, 132, 150}}, {1, {214, 208, 218}}},
      {{0, {2, 14, 8}}, {0.3f, {12, 52, 24}}, {0.6f, {38, 104, 36}}, {0.85f, {112, 174, 60}}, {1, {214, 244, 144}}},
      {{0, {12, 12, 4}}, {0.3f, {48, 50, 16}}, {0.6f, {98, 100, 34}}, {0.85f, {158, 162, 72}}, {1, {228, 230, 156}}},
      {{0, {20, 8, 4}}, {0.3f, {72, 34, 12}}, {0.6f, {134, 72, 26}}, {0.85f, {200, 124, 52}}, {1, {252, 204, 124}}},
      {{0, {28, 2, 0}}, {0.3f, {116, 18, 0}}, {0.55f, {206, 64, 0}}, {0.8f, {250, 156, 20}}, {1, {255, 246, 170}}},
      {{0, {22, 2, 6}}, {0.3f, {92, 8, 16}}, {0.6f, {174, 26, 28}}, {0.85f, {234, 86, 62}}, {1, {255, 196, 164}}},
      {{0, {0, 12, 28}}, {0.3f, {0, 50, 92}}, {0.6f, {0, 122, 184}}, {0.85f, {64, 204, 244}}, {1, {214, 255, 255}}},
      {{0, {0, 18, 6}}, {0.3f, {0, 70, 20}}, {0.6f, {22, 152, 30}}, {0.85f, {114, 232, 62}}, {1, {232, 255, 184}}},
      {{0, {2, 2, 10}}, {0.3f, {12, 12, 40}}, {0.6f, {34, 36, 88}}, {0.85f, {76, 88, 158}}, {1, {166, 186, 236}}},
      {{0, {14, 2, 22}}, {0.3f, {58, 10, 74}}, {0.6f, {114, 32, 144}}, {0.85f, {184, 84, 214}}, {1, {246, 204, 255}}},
      {{0, {24, 12, 0}}, {0.3f, {92, 52, 0}}, {0.6f, {174, 114, 10}}, {0.85f, {238, 194, 44}}, {1, {255, 252, 196}}},
      {{0, {28, 14, 10}}, {0.3f, {92, 54, 40}}, {0.6f, {164, 108, 78}}, {0.85f, {224, 170, 132}}, {1, {255, 230, 206}}},
  };
  return keys[static_cast<int>(ramp)];
}

// Finds the first key at or past t and blends linearly with the key before it. Grey level 8 (t
// about 0.533) falls between 0.1 and 0.55, so u is about 0.963, giving (108, 108, 120). The
// channel difference is computed as int, so channels that fall between keys work.
Rgb interpolate(const std::vector<Key>& keys, float t) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].pos) {
      float u = (t - keys[i - 1].pos) / (keys[i].pos - keys[i - 1].pos);
      auto mix = [u](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * u)); };
      return {mix(keys[i - 1].colour.r, keys[i].colour.r), mix(keys[i - 1].colour.g, keys[i].colour.g),
              mix(keys[i - 1].colour.b, keys[i].colour.b)};
    }
  }
  return keys.back().colour;
}

Palette buildPalette() {
  Palette p{};
  for (int r = 0; r < kRampCount; ++r) {
    const auto& keys = rampKeys(static_cast<Ramp>(r));
    for (int l = 0; l < kRampSize; ++l) p[r * kRampSize + l] = interpolate(keys, l / 15.0f);
  }
  // Index 0 is transparent and index 1 is the clearing black, whatever the grey ramp yields there.
  p[0] = {0, 0, 0};
  p[1] = {0, 0, 0};
  return p;
}

class NearestCache {
 public:
  NearestCache() {
    const Palette& pal = gamePalette();
    // There are 32 steps of 8.2258 per channel, so step 31 is about 255. Each entry holds the best
    // index for that grid colour.
    for (int r = 0; r < 32; ++r)
      for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b) table_[(r * 32 + g) * 32 + b] = search(pal, r * 8.2258f, g * 8.2258f, b * 8.2258f);
  }
  uint8_t lookup(float r, float g, float b) const {
    // Rounds each channel to the nearest step and clamps it to 0..31; 128 becomes step 16.
    auto q = [](float v) { return std::clamp(static_cast<int>(v / 8.2258f + 0.5f), 0, 31); };
    return table_[(q(r) * 32 + q(g)) * 32 + q(b)];
  }

 private:
  static uint8_t search(const Palette& pal, float r, float g, float b) {
    int best = 1;
    float bestDist = 1e30f;
    // Starting at 1 means transparent is never returned, and the strict < keeps the lowest index
    // on ties.
    for (int i = 1; i < 256; ++i) {
      // Weighted distance: the eye is most sensitive to green, least to blue.
      float dr = pal[i].r - r, dg = pal[i].g - g, db = pal[i].b - b;
      float d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (d < bestDist) {
        bestDist = d;
        best = i;
      }
    }
    return static_cast<uint8_t>(best);
  }
  uint8_t table_[32 * 32 * 32];
};

}  // namespace

const Palette& gamePalette() {
  // Built on the first call; later calls return the same table.
  static const Palette palette = buildPalette();
  return palette;
}

std::string_view rampName(Ramp ramp) {
  static constexpr std::string_view names[kRampCount] = {"grey", "metal", "steel", "rock", "stone", "jungle",
                                                         "moss", "wood", "fire", "red", "cyan", "toxic",
                                                         "sky", "violet", "gold", "skin"};
  return names[static_cast<int>(ramp)];
}

uint8_t shade(Ramp ramp, int level) {
  level = std::clamp(level, 0, kRampSize - 1);
  // Grey level 0 would be index 0, which is transparent, so it maps to black instead.
  if (ramp == Ramp::Grey && level == 0) return kBlack;
  return static_cast<uint8_t>(static_cast<int>(ramp) * kRampSize + level);
}

uint8_t shadef(Ramp ramp, float brightness) {
  // A brightness of 0.5 gives lround(7.5) = 8.
  return shade(ramp, static_cast<int>(std::lround(std::clamp(brightness, 0.0f, 1.0f) * 15.0f)));
}

Ramp rampOf(uint8_t index) { return static_cast<Ramp>(index / kRampSize); }

// Index 1 counts as level 0, which undoes shade's grey special case.
int levelOf(uint8_t index) { return index == kBlack ? 0 : index % kRampSize; }

uint8_t shifted(uint8_t index, int delta) {
  // Transparent stays transparent. Otherwise the level moves and is clamped, so black shifted by 2
  // becomes index 2.
  if (index == kTransparent) return index;
  return shade(rampOf(index), levelOf(index) + delta);
}

uint8_t nearestIndex(float r, float g, float b) {
  static const NearestCache cache;
  return cache.lookup(r, g, b);
}

}  // namespace assetgen

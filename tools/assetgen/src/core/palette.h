#pragma once
// The game palette: sixteen ramps of sixteen colours, dark to light. Index 0 is transparent, index 1
// is the clearing black. Art is drawn in ramp levels and turned into indices here.
#include <array>
#include <cstdint>
#include <string_view>

namespace assetgen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

enum class Ramp : uint8_t {
  Grey, Metal, Steel, Rock, Stone, Jungle, Moss, Wood, Fire, Red, Cyan, Toxic, Sky, Violet, Gold, Skin
};
constexpr int kRampCount = 16;
constexpr int kRampSize = 16;
constexpr uint8_t kTransparent = 0;
constexpr uint8_t kBlack = 1;
constexpr uint8_t kWhite = 15;

using Palette = std::array<Rgb, 256>;

const Palette& gamePalette();
std::string_view rampName(Ramp ramp);

// Index of a ramp level; level is clamped to 0..15. The grey ramp's level 0 is black (index 1).
uint8_t shade(Ramp ramp, int level);
// Same with a brightness 0..1.
uint8_t shadef(Ramp ramp, float brightness);
Ramp rampOf(uint8_t index);
int levelOf(uint8_t index);
// Same ramp, level moved by delta.
uint8_t shifted(uint8_t index, int delta);

// Nearest opaque palette index of a colour (cached on a 32-step cube per channel).
uint8_t nearestIndex(float r, float g, float b);

}  // namespace assetgen

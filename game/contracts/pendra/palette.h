#pragma once
// The game palette and what is built from it: the clearing colour, the nearest-colour search
// and the blend tables of translucent drawing. The palette comes from palette/game.pal (and
// palette/palette.txt for the clearing index); until one is read, the first sprite sheet's
// palette is taken, and before that a neutral built-in one.
#include <array>
#include <memory>

#include "pendra/png_image.h"

// Palette indices with a fixed role.
struct Color {
  static int black;        // the index the game clears the screen with
  static const int transparent = 0;
};

namespace pendra {

// Translucency is quantised into this many steps; step 0 is opaque, kBlendSteps invisible.
constexpr int kBlendSteps = 32;
// The step of a shade level 0..255 (clamped).
int BlendStepOf(int level);

class Palette {
 public:
  static Palette& Get();

  void Set(const PaletteColors& colors, int count, int blackIndex = -1);
  // Takes a sheet's palette while no palette file was read.
  void Adopt(const PaletteColors& colors, int count);
  // Reads palette/game.pal and palette/palette.txt; false when there is no palette file.
  bool LoadFromData();
  bool FromFile() const { return fromFile_; }
  bool Adopted() const { return adopted_; }
  const PaletteColors& Colors() const { return colors_; }
  // Grows with every change, so users rebuild what they derived.
  unsigned Version() const { return version_; }

  // The palette index (never 0, the transparent one) nearest to a colour.
  uint8_t Nearest(int r, int g, int b);
  // The table of blend step s (1..kBlendSteps-1): entry (src << 8 | dst) is the index nearest
  // to src mixed with dst, s/kBlendSteps of the way to dst.
  const uint8_t* BlendTable(int step);

 private:
  Palette();
  void Invalidate();
  uint8_t SearchNearest(int r, int g, int b) const;

  PaletteColors colors_{};
  unsigned version_ = 0;
  bool fromFile_ = false;
  bool adopted_ = false;
  std::unique_ptr<std::array<uint8_t, 32 * 32 * 32>> cube_;  // nearest index per 5-bit colour
  std::array<std::unique_ptr<std::array<uint8_t, 65536>>, kBlendSteps> blends_;
};

// A sprite sheet's palette becomes the game palette while none was read from its file.
void AdoptPaletteIfNoneLoaded(const PaletteColors& colors, int count);

}  // namespace pendra

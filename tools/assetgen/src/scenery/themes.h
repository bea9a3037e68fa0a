#pragma once
// The look of each level theme's rock: lit relief, cracks, moss, panels.
#include <cstdint>
#include <string>

#include "core/grid.h"
#include "scenery/geometry.h"

namespace assetgen {

enum class Theme { Cave, Jungle, Base, Arena, Edge };

struct ThemeInfo {
  Theme theme;
  const char* prefix;   // sprite name prefix, e.g. "sprJask"
  const char* meaning;
};
const ThemeInfo& themeInfo(Theme theme);

// Shades a wall piece's mask in the theme's look; pixels outside the mask stay transparent, and the
// piece gets a dark outline except where another piece always covers it.
Image shadePiece(const PieceMask& piece, Theme theme, uint64_t seed);

}  // namespace assetgen

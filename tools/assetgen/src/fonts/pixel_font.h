#pragma once
// A hand-drawn 8-row pixel font for the typewriter texts: capitals on rows 1..5 with accents on
// row 0, small letters on rows 2..5 with ascenders from row 0 and descenders on rows 6..7.
#include "core/grid.h"
#include "gfx/draw2d.h"

namespace assetgen {

constexpr int kPixelFontRows = 8;

// The glyph's ink as a mask (1 = ink), width = ink width; an empty grid when the font lacks it.
Mask pixelGlyph(char32_t cp);
// Small digits (3 x 5 on rows 0..4), with ':' and '/', for the save-slot times.
Mask smallDigit(char32_t cp);
// Large digits (4 x 6 on rows 0..5) for the status panel.
Mask largeDigit(char32_t cp);

}  // namespace assetgen

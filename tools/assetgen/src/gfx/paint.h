#pragma once
// Painted full-colour backdrops (space, nebulae, planets, glows) for menu pictures and level
// backgrounds; turned into palette pictures with quantizeColour.
#include <cstdint>

#include "core/vec.h"
#include "gfx/lit.h"

namespace assetgen {

// Vertical gradient from top to bottom colour.
void paintGradient(ColourBuffer& buf, ColourF top, ColourF bottom);
// Cloudy nebula added on top, tinted with the colour; strength 0..1.
void paintNebula(ColourBuffer& buf, uint64_t seed, ColourF tint, float strength, float scale = 0.012f);
// Stars of several brightnesses.
void paintStars(ColourBuffer& buf, uint64_t seed, int count);
// A lit planet with bands, lit from the upper left, and a thin atmosphere rim.
void paintPlanet(ColourBuffer& buf, Vec2 centre, float radius, ColourF dark, ColourF light, uint64_t seed, ColourF rim);
// A soft glow (added light) around a point.
void paintGlow(ColourBuffer& buf, Vec2 centre, float radius, ColourF colour);
// Multiplies everything by a factor (darkening behind text).
void darkenRect(ColourBuffer& buf, int x, int y, int w, int h, float factor);

}  // namespace assetgen

#pragma once
// Pieces of the menu pictures shared with the installer, the start menu and the logo video.
#include <cstdint>

#include "gfx/lit.h"
#include "gfx/text_art.h"
#include "sprites/ui_kit.h"

namespace assetgen {

const TextArt& sharedTextArt();
// Deep space with a nebula of the given tint, stars and, when asked, a planet low on the right.
ColourBuffer spaceScene(int w, int h, uint64_t seed, ColourF nebula, bool planet);
// The player's ship drawn large, pointing right, with its flame.
Image bigShip(float scale, float pitch);
TextStyle captionStyle(int size, Ramp ramp, int top, int bottom);

}  // namespace assetgen

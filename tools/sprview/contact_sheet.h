#pragma once
// Lays out every frame of a sprite in a grid: each cell shows the frame with its hot-spot
// marked by a cross, and its number and origin values under it.
#include "pendra/png_image.h"

class Sprite;

namespace sprview {

pendra::IndexedImage MakeContactSheet(const Sprite& sprite);

}  // namespace sprview

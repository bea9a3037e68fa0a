#pragma once
// Windows bitmaps (8 bits per pixel with a 256-colour table) and icon files.
#include <cstdint>
#include <vector>

#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

std::vector<uint8_t> bmpBytes(const Image& img, const Palette& palette);
// An .ico holding PNG images (one per size), as Windows Vista and later and Qt read them.
std::vector<uint8_t> icoBytes(const std::vector<std::vector<uint8_t>>& pngs, const std::vector<int>& sizes);

}  // namespace assetgen

#pragma once
// Indexed PNG files in the game palette (index 0 transparent) and plain RGB PNG files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

void writeIndexedPng(const std::filesystem::path& path, const Image& img, const Palette& palette);
void writeRgbPng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& rgb);

struct IndexedPng {
  Image image;
  Palette palette{};
  bool firstTransparent = false;
};
// Reads an 8-bit palette PNG; throws std::runtime_error naming the file and the problem.
IndexedPng readIndexedPng(const std::filesystem::path& path);

}  // namespace assetgen

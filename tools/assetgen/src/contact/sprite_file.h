#pragma once
// Reads a generated sprite back (frame table plus sheet), as the game's loader would.
#include <filesystem>
#include <string>
#include <vector>

#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

struct LoadedFrame {
  Image image;
  int originX = 0, originY = 0, originY2 = 0;
};

struct LoadedSprite {
  std::string name;
  std::vector<LoadedFrame> frames;
  Palette palette{};
};

LoadedSprite loadSprite(const std::filesystem::path& folder, const std::string& name);

}  // namespace assetgen

#pragma once
// Packs a sprite's frames into one sheet and writes its frame table.
#include <string>
#include <vector>

#include "core/sprite.h"

namespace assetgen {

struct Sheet {
  Image image;
  std::vector<Rect> places;  // per frame
};

Sheet packSheet(const SpriteDef& sprite);
std::string frameTable(const SpriteDef& sprite, const Sheet& sheet, const std::string& sheetFile);

}  // namespace assetgen

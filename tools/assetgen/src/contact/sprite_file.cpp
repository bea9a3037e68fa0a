/*
 * Loads a generated sprite. The .spr frame table names exactly one sheet PNG and the frame count,
 * and each frame line is cropped out of that sheet. A malformed table throws std::runtime_error
 * naming the file.
 */
#include "contact/sprite_file.h"

#include <stdexcept>

#include "contact/text_keys.h"
#include "core/png_io.h"
#include "core/sprite.h"

namespace assetgen {

LoadedSprite loadSprite(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path table = folder / (spriteFileStem(name) + ".spr");
  TextKeys keys = readTextKeys(table);
  if (keys["sheet"].size() != 1 || keys["frames"].size() != 1)
    throw std::runtime_error(table.string() + ": needs one sheet and one frames entry");
  IndexedPng sheet = readIndexedPng(folder / keys["sheet"][0]);
  LoadedSprite s;
  s.name = name;
  s.palette = sheet.palette;
  size_t count = std::stoul(keys["frames"][0]);
  if (keys["frame"].size() != count) throw std::runtime_error(table.string() + ": frame count does not match");
  for (const auto& entry : keys["frame"]) {
    auto v = splitCommas(entry);
    // The fields are x, y, w, h on the sheet, then originX, originY, originY2. For example,
    // "0,16,8,8,4,7,0" crops an 8 x 8 frame at (0, 16) with origin (4, 7).
    if (v.size() != 7) throw std::runtime_error(table.string() + ": bad frame entry " + entry);
    Rect r{std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2]), std::stoi(v[3])};
    if (r.x < 0 || r.y < 0 || r.w < 1 || r.h < 1 || r.x + r.w > sheet.image.width() || r.y + r.h > sheet.image.height())
      throw std::runtime_error(table.string() + ": frame outside the sheet: " + entry);
    s.frames.push_back({crop(sheet.image, r), std::stoi(v[4]), std::stoi(v[5]), std::stoi(v[6])});
  }
  return s;
}

}  // namespace assetgen

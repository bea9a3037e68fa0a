#pragma once
// A sprite as the game sees it: frames with a hot-spot and a free third value, written as a PNG sheet
// plus a frame table (docs/formats.md, "Sprite files").
#include <string>
#include <vector>

#include "core/grid.h"

namespace assetgen {

struct Frame {
  Image image;
  int originX = 0, originY = 0, originY2 = 0;
};

struct SpriteDef {
  std::string name;   // as the game spells it, e.g. "sprDzialkoTank@"
  std::string group;  // contact-sheet group
  std::vector<Frame> frames;
  // Comments written into the frame table: (first frame, text).
  std::vector<std::pair<int, std::string>> notes;

  SpriteDef(std::string n, std::string g) : name(std::move(n)), group(std::move(g)) {}
  Frame& add(Image img, int ox, int oy, int oy2 = 0) {
    frames.push_back({std::move(img), ox, oy, oy2});
    return frames.back();
  }
  void note(std::string text) { notes.emplace_back(static_cast<int>(frames.size()), std::move(text)); }
};

// Cuts transparent borders off a frame, keeping its hot-spot where it was (at least 1×1 stays).
void trimFrame(Frame& frame);
void trimFrames(SpriteDef& sprite);
// A 1×1 transparent frame carrying only origin values (muzzle markers, empty frames).
Frame markerFrame(int originX, int originY, int originY2);
// Lower-case file stem of a sprite name.
std::string spriteFileStem(const std::string& name);

}  // namespace assetgen

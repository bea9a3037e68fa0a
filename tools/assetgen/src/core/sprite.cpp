/*
 * Sprite frame helpers: trimming transparent borders while shifting the hot-spot by the cut
 * amount, so it stays on the same pixel. Also makes 1×1 marker frames and lower-case file stems.
 */
#include "core/sprite.h"

#include <cctype>

namespace assetgen {

void trimFrame(Frame& frame) {
  Rect r = opaqueBounds(frame.image);
  // A fully transparent frame keeps only its top-left pixel.
  if (r.empty()) r = {0, 0, 1, 1};
  if (r.x == 0 && r.y == 0 && r.w == frame.image.width() && r.h == frame.image.height()) return;
  frame.image = crop(frame.image, r);
  frame.originX -= r.x;
  frame.originY -= r.y;
}

void trimFrames(SpriteDef& sprite) {
  for (auto& f : sprite.frames) trimFrame(f);
}

Frame markerFrame(int originX, int originY, int originY2) { return {Image(1, 1), originX, originY, originY2}; }

std::string spriteFileStem(const std::string& name) {
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace assetgen

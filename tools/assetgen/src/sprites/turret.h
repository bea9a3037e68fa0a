#pragma once
// Turning guns: a fixed mount plus a barrel turned to each frame's angle, and the muzzle marker
// values that put every shot just past the barrel's tip.
#include <functional>
#include <string>

#include "core/sprite.h"
#include "gfx/model.h"

namespace assetgen {

struct TurretDesign {
  std::string name;          // gun sprite, e.g. "sprDzialkoTank"
  int frames = 0;
  std::function<float(int)> angle;  // aim of frame f in degrees (0 right, 90 up, 180 left)
  Vec2 pivot;                // where the barrel turns, relative to the hot-spot (screen pixels)
  float barrelLength = 12, barrelRadius = 2;
  Model mount;               // everything that does not turn, hot-spot at the origin
  Material barrel;
  int canvas = 160;          // working canvas, hot-spot in its middle
  float tilt = 18;           // view from slightly above; points at depth 0 keep their place
  std::string meaning;
};

// Muzzle point of frame f relative to the hot-spot (a little past the barrel's tip).
Vec2 muzzleOffset(const TurretDesign& d, int f);
// The gun with every frame trimmed; the hot-spot stays where it was.
SpriteDef turretSprite(const TurretDesign& d, const std::string& group);
// The gun after its death: the mount with a broken barrel, darkened, one frame.
SpriteDef wreckSprite(const TurretDesign& d, const std::string& name, const std::string& group, float angle);

}  // namespace assetgen

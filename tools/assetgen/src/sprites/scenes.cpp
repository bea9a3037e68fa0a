/*
 * Builds the shared pieces of the menu pictures: one text renderer reused by every caller, a space
 * backdrop whose detail scales with its size, the player's ship with its flame rendered large and
 * mirrored, and a caption style filled from four values.
 */
#include "sprites/scenes.h"

#include "gfx/paint.h"
#include "gfx/render3d.h"
#include "sprites/player_ship.h"

namespace assetgen {

const TextArt& sharedTextArt() {
  // A function-local static, so the renderer is built once on the first call and the same one is
  // returned afterwards.
  static const TextArt instance;
  return instance;
}

ColourBuffer spaceScene(int w, int h, uint64_t seed, ColourF nebula, bool planet) {
  ColourBuffer buf(w, h);
  paintGradient(buf, {4, 4, 16}, {14, 8, 30});
  paintNebula(buf, seed, nebula, 0.9f, 0.012f * 320 / w);
  // The star count grows with area from 260 at 320x200, so 640x400 gives 1040 stars. Just above,
  // the nebula frequency shrinks with width, so 640 wide gives 0.006.
  paintStars(buf, seed + 1, 260 * w * h / (320 * 200));
  if (planet) paintPlanet(buf, {w * 0.84f, h * 1.05f}, h * 0.55f, {40, 20, 60}, {150, 110, 170}, seed + 2, {120, 170, 255});
  return buf;
}

Image bigShip(float scale, float pitch) {
  Model ship = playerShipModel();
  ship.append(playerFlameModel(0.3f, 1.3f));
  RenderSettings rs;
  rs.width = static_cast<int>(56 * scale);
  rs.height = static_cast<int>(40 * scale);
  rs.originX = rs.width / 2.0f;
  rs.originY = rs.height / 2.0f;
  rs.scale = scale;
  rs.edgeDepth = 2.5f * scale;
  return mirrored(render(ship.transformed(playerShipPose(0, pitch)), rs));
}

TextStyle captionStyle(int size, Ramp ramp, int top, int bottom) {
  TextStyle st;
  st.size = size;
  st.ramp = ramp;
  st.top = top;
  st.bottom = bottom;
  return st;
}

}  // namespace assetgen

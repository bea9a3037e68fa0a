// The player's ship: 53 frames (level flight with tilt for both facings and the turn between them),
// its engine flame for level flight and for every turn frame, and the empty sprite.
#include <cmath>

#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/player_ship.h"

namespace assetgen {
namespace {

constexpr int kCanvas = 56, kCentre = 28;

// Yaw of stored turn frame f (15..39): 15 points right, 26 faces the viewer, 39 points left. The game
// draws the turn to the left (26 -> 15) mirrored and the turn to the right (39 -> 26) as stored.
float turnYaw(int f) {
  if (f >= 26) return -90.0f * (39 - f) / 13.0f;
  return -90.0f - 90.0f * (26 - f) / 11.0f;
}

// Nose-up pitch of the level-flight frames: 8 and 46 are level, lower frames lift the nose.
float flightPitch(int f) { return f <= 14 ? (8 - f) * 3.0f : (46 - f) * 3.0f; }

Frame shipFrame(float yaw, float pitch) {
  Model ship = playerShipModel().transformed(playerShipPose(yaw, pitch));
  Frame f = renderFrame(ship, kCanvas, kCanvas, kCentre, kCentre);
  trimFrame(f);
  return f;
}

// Only the flame's own visible pixels: rendered together with the ship so the hull hides it.
Frame flameFrame(float yaw, float pitch, float phase) {
  Model ship = playerShipModel();
  size_t shipParts = ship.parts.size();
  ship.append(playerFlameModel(phase));
  RenderSettings rs;
  rs.width = rs.height = kCanvas;
  rs.originX = rs.originY = kCentre;
  rs.outline = false;
  rs.edgeDarken = 0;
  LitBuffer lit = renderLit(ship.transformed(playerShipPose(yaw, pitch)), rs);
  for (auto& t : lit.cells())
    if (t.part < static_cast<int>(shipParts)) t.opaque = false;
  Image img = finish(lit, rs);
  outline(img, shade(Ramp::Fire, 1));
  Frame f{img, kCentre, kCentre, 0};
  trimFrame(f);
  return f;
}

SpriteDef makeShip(Output&) {
  SpriteDef s("sprObject", "player");
  s.note("0..14 facing left, level at 8; lower frames lift the nose (3 degrees a frame); frame 0 is the hit shape");
  for (int f = 0; f <= 14; ++f) s.frames.push_back(shipFrame(0, flightPitch(f)));
  s.note("15..39 turn: 15 points right, 26 faces the viewer, 39 points left (the turn left is drawn mirrored)");
  for (int f = 15; f <= 39; ++f) s.frames.push_back(shipFrame(turnYaw(f), 0));
  s.note("40..52 facing right, drawn mirrored, so stored pointing left; level at 46");
  for (int f = 40; f <= 52; ++f) s.frames.push_back(shipFrame(0, flightPitch(f)));
  return s;
}

// The level-flight flame, hot-spot at the nozzle: 0..4 trail to the right (ship facing left), 5..9
// trail to the left (ship facing right).
SpriteDef makeFlame(Output&) {
  SpriteDef s("sprStatekOgien", "player");
  s.note("0..4 ship facing left: the flame trails right from the nozzle (hot-spot)");
  for (int mirror = 0; mirror < 2; ++mirror) {
    if (mirror) s.note("5..9 ship facing right: the flame trails left");
    for (int k = 0; k < 5; ++k) {
      Frame f = flameFrame(0, 0, k / 5.0f);
      // The nozzle sits 12 px behind and 5 px above the ship's centre.
      f.originX += 12;
      f.originY -= 5;
      if (mirror) {
        f.image = mirrored(f.image);
        f.originX = f.image.width() - 1 - f.originX;
      }
      s.frames.push_back(f);
    }
  }
  return s;
}

SpriteDef makeFlameTurn(Output&) {
  SpriteDef s("sprStatekOgienRot", "player");
  s.note("frame k follows ship turn frame 15 + k; hot-spot at the ship's centre, drawn with the ship's flags");
  for (int f = 15; f <= 39; ++f) s.frames.push_back(flameFrame(turnYaw(f), 0, (f % 5) / 5.0f));
  return s;
}

SpriteDef makeNone(Output&) {
  SpriteDef s("sprNone", "player");
  s.note("empty: the fall-back sprite and the dead ship");
  s.frames.push_back(markerFrame(0, 0, 0));
  return s;
}

}  // namespace

void addPlayerSprites(JobList& jobs) {
  addSprite(jobs, "sprites", "sprObject", makeShip, 3);
  addSprite(jobs, "sprites", "sprStatekOgien", makeFlame);
  addSprite(jobs, "sprites", "sprStatekOgienRot", makeFlameTurn);
  addSprite(jobs, "sprites", "sprNone", makeNone);
}

}  // namespace assetgen

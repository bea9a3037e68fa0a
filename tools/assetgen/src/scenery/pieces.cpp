/*
 * Builds the wall-piece sprites and their "walls" lines. pieceSpecs lists every piece to make.
 * wallPiece turns one piece into a sprite: it takes a seed from a generator keyed by the piece's
 * name, cuts the side's mask out of the theme's room shape, and shades it. wallLine writes the
 * entry that places the piece at x=0 y=0.
 */
#include "scenery/pieces.h"

#include <sstream>

#include "core/rng.h"
#include "sprites/common.h"

namespace assetgen {

std::string pieceName(Theme theme, Side side, int variant) {
  return std::string(themeInfo(theme).prefix) + sideCode(side) + std::to_string(variant);
}

SpriteDef wallPiece(Output& out, Theme theme, Side side, int variant) {
  std::string name = pieceName(theme, side, variant);
  RoomShape room = theme == Theme::Arena ? bossRoom() : ordinaryRoom();
  // The same seed drives both the mask's shape and its shading, so both come from this one draw.
  uint64_t seed = out.rng(name).next();
  PieceMask mask = pieceMask(side, room, seed);
  // Adding 3 skips the first three characters of the prefix, so "sprJask" gives the group
  // "scenery-Jask".
  SpriteDef s(name, std::string("scenery-") + (themeInfo(theme).prefix + 3));
  s.note(std::string(themeInfo(theme).meaning) + " wall piece \"" + sideKeywords(side) +
         "\"; placed at (0, 0): the hot-spot is the location's top-left corner");
  // The origin is the room's top-left corner inside the image. With RoomShape's defaults of left
  // -12 and top -16 it is (12, 16), which makes the location's corner the hot-spot.
  s.frames.push_back({shadePiece(mask, theme, seed), -room.left, -room.top, 0});
  trimFrame(s.frames.back());
  return s;
}

std::vector<PieceSpec> pieceSpecs() {
  std::vector<PieceSpec> specs;
  for (Theme t : {Theme::Cave, Theme::Jungle, Theme::Base})
    for (Side side : kAllSides)
      for (int v = 1; v <= 2; ++v) specs.push_back({t, side, v, "walls"});
  for (Side side : kAllSides) specs.push_back({Theme::Arena, side, 1, "walls_boss"});
  for (Side side : {Side::Left, Side::Top})
    for (int v = 1; v <= 2; ++v) specs.push_back({Theme::Edge, side, v, "walls_skaly"});
  return specs;
}

std::string wallLine(const PieceSpec& p) {
  std::ostringstream s;
  s << pieceName(p.theme, p.side, p.variant) << " " << p.group << " t_zero " << sideKeywords(p.side) << " x=0 y=0";
  return s.str();
}

}  // namespace assetgen

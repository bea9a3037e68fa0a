#pragma once
// Wall pieces of every theme: names, pictures and the "walls" lines that use them.
#include <string>
#include <vector>

#include "core/output.h"
#include "scenery/geometry.h"
#include "scenery/themes.h"

namespace assetgen {

struct PieceSpec {
  Theme theme;
  Side side;
  int variant;
  std::string group;  // TYPE_MAIN name: "walls", "walls_boss" or "walls_skaly"
};

std::string pieceName(Theme theme, Side side, int variant);
SpriteDef wallPiece(Output& out, Theme theme, Side side, int variant);
// Every piece the generator makes: three themes with two variants per side code, the boss room,
// and the outer-edge rocks (left and top).
std::vector<PieceSpec> pieceSpecs();
// A ready "walls" entry for the level's "types" file.
std::string wallLine(const PieceSpec& piece);

}  // namespace assetgen

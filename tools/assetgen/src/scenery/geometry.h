#pragma once
// Where the walls of a location are. Every piece of every theme keeps its openings at the same
// places, so neighbouring locations join: side openings leave y 58..146 clear, top and bottom
// openings leave x 112..208 clear. Pieces are drawn at (0, 0) of their location.
#include <cstdint>
#include <string>

#include "core/grid.h"
#include "gfx/draw2d.h"

namespace assetgen {

// The generator's side codes.
enum class Side : uint16_t {
  Right = 0x0101, RightAbove = 0x0102, RightBelow = 0x0104,
  Left = 0x2001, LeftAbove = 0x2002, LeftBelow = 0x2004,
  Top = 0x1001, TopOpen = 0x1002,
  Bottom = 0x0201, BottomOpen = 0x0202,
};
constexpr Side kAllSides[10] = {Side::Right, Side::RightAbove, Side::RightBelow, Side::Left, Side::LeftAbove,
                                Side::LeftBelow, Side::Top, Side::TopOpen, Side::Bottom, Side::BottomOpen};

// Short code used in sprite names: P, L, G, D (right, left, top, bottom) and Z, U, N, O (closed,
// above the opening, below the opening, with an opening).
std::string sideCode(Side side);
// The keywords of a "walls" line for the side: e.g. "cRigcht OpenDn".
std::string sideKeywords(Side side);

struct RoomShape {
  int left = -12, top = -16, right = 332, bottom = 216;  // area covered by the pieces
  float wallLeft = 24, wallRight = 296;                 // inner surfaces of the side walls
  float ceiling = 12, floor = 184;                       // inner surfaces of ceiling and floor
  bool boss = false;
};
RoomShape ordinaryRoom();
RoomShape bossRoom();

// Clear zones of the openings.
constexpr float kSideGapTop = 58, kSideGapBottom = 146;
constexpr float kTopGapLeft = 112, kTopGapRight = 208;

struct PieceMask {
  Mask mask;        // in room coordinates shifted by (-left, -top)
  FloatGrid quiet;  // 1 where another piece's rock always covers this one's edges
};

PieceMask pieceMask(Side side, const RoomShape& room, uint64_t seed);

}  // namespace assetgen

#pragma once
// The records a level's definitions are read into: wall definitions with their placement
// regions, and the filled cells of the map with their neighbour flags.
#include <string>
#include <vector>

// Neighbour flags of a map cell: the sides on which no location lies.
constexpr int NO_CELL_BELOW = 0x0001;
constexpr int NO_CELL_LEFT = 0x0010;
constexpr int NO_CELL_ABOVE = 0x0100;
constexpr int NO_CELL_RIGHT = 0x1000;

// Flag bits of a wall definition. A side code asks for one piece: a side bit combined with
// closed, open (for the left and right sides: the piece above the gap) or below the gap.
constexpr int WALL_CLOSED = 0x0001;
constexpr int WALL_OPEN = 0x0002;
constexpr int WALL_BELOW_OPENING = 0x0004;
constexpr int WALL_MARKED = 0x0010;
constexpr int WALL_SIDE_RIGHT = 0x0100;
constexpr int WALL_SIDE_BOTTOM = 0x0200;
constexpr int WALL_SIDE_TOP = 0x1000;
constexpr int WALL_SIDE_LEFT = 0x2000;

// Capacities of a level's definitions.
constexpr int kMaxWalls = 201;
constexpr int kMaxTypeNames = 101;
constexpr int kMaxWallRegions = 11;
constexpr int kMapCapacity = 101;          // rows and columns of the cell grid
constexpr int kMapRowLength = 100;         // characters of one map row
constexpr int kWrittenRows = 100;          // rows the level file covers
constexpr int kMaxAreaNumber = 30;         // t_wall%d and t_Reg%d run from 0 to this
constexpr int kComputedDifficulty = 9999;  // "s=" default: the difficulty comes from the distance

// Where on the map, and at which difficulty, a wall may be used.
struct WallRegion {
  int x1 = 0, x2 = 0;  // columns
  int y1 = 0, y2 = 0;  // rows
  int minDiff = 0, maxDiff = 0;
  int force = 0;

  bool Contains(int row, int column) const {
    return x1 <= column && column <= x2 && y1 <= row && row <= y2;
  }
};

// One line of the "walls" key: a wall piece, a picture or an object template.
struct WallDef {
  std::string name;         // also the sprite name written for it
  float usageCount = 0.0f;  // picks over the whole level
  int emittedCount = 0;     // objects written, for the counted types
  int flags = 0;
  int x = 0, y = 0;
  int s = kComputedDifficulty;
  int aux1 = 0, aux2 = 0;
  int group = 0;                           // TYPE_MAIN index
  int primitiveType = 0;                   // TYPE_PRIMITIVE index
  int must = 0, notAll = 0xFFFF, nor = 0;  // masks over a cell's neighbour flags
  int lastRegion = -1;                     // -1 while only region 0 (from the line) counts
  int currentRegion = 0;                   // the region that admitted the cell being written
  WallRegion regions[kMaxWallRegions];
};

// A filled position of the map.
struct MapCell {
  int neighbourFlags = 0;
  std::vector<int> usedWalls;  // wall indices chosen for this location
};

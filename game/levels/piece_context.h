#pragma once
// One chosen wall on its way into the level file: its base values and the helpers its type's
// rule writes with. Each random number is drawn by a statement of its own, in the order the
// rule names them, so a level depends on nothing but the seed.
#include <string>
#include <string_view>

#include "levels/level_records.h"

class LevelOutput;
class LevelPlan;

struct PieceContext {
  LevelPlan& plan;
  LevelOutput* output;
  WallDef& wall;
  int cellFlags;
  int& upgradeCellFlag;

  // Base values: the type name (T), position, aux values, the "M" mark and the difficulty.
  std::string type;
  int x = 0, y = 0;
  int aux1 = 0, aux2 = 0;
  int marked = 0;
  int s = 0;

  // Writes "type,x,y,sprite,p1..p5" with the wall's name as the sprite.
  void Line(std::string_view lineType, int lineX, int lineY, int p1, int p2, int p3, int p4,
            int p5) const;
  // The line every type without a rule of its own gets.
  void Standard() const { Line(type, x, y, 0, marked, s, aux1, aux2); }

  static int Random();
  // a + (random mod n)
  static int R(int a, int n) { return a + Random() % n; }
  static int Bit() { return Random() & 1; }

  bool NoCellBelow() const { return (cellFlags & NO_CELL_BELOW) != 0; }
  bool NoCellLeft() const { return (cellFlags & NO_CELL_LEFT) != 0; }
  bool NoCellAbove() const { return (cellFlags & NO_CELL_ABOVE) != 0; }
};

// A type's way of turning its wall into lines.
using PieceRule = void (*)(PieceContext&);

// The rule of a type name (compared without regard to case); null for types that write the
// standard line.
PieceRule FindPieceRule(std::string_view type);

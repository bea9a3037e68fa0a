// One request for a wall: the candidate search, the pick, and the lines the chosen wall writes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "levels/level_output.h"
#include "levels/level_plan.h"
#include "levels/level_warning.h"
#include "levels/level_world.h"
#include "levels/piece_context.h"
#include "talvek/plat/text.h"

namespace {

// Written in place of a piece when no wall fits, so a request that finds nothing still leaves a
// line in the level.
constexpr char kNothingFits[] = "brak_obj,0,0,0,0,0,0,0,0,0,0,0\n";

// Saturates instead of overflowing the cast: a difficulty beyond the int range becomes INT_MAX or
// INT_MIN.
int ClampToInt(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

void PieceContext::Line(std::string_view lineType, int lineX, int lineY, int p1, int p2, int p3,
                        int p4, int p5) const {
  // With no output the rule still runs and still draws its random numbers; it just writes nothing.
  if (!output) return;
  // Example: type t_anim, x 10 and y 20 on a wall named rock, with p1 to p5 of 0,1,5,0,0, give
  // "t_anim,10,20,rock,0,1,5,0,0".
  std::string text(lineType);
  for (int number : {lineX, lineY}) text += "," + std::to_string(number);
  text += "," + wall.name;
  for (int number : {p1, p2, p3, p4, p5}) text += "," + std::to_string(number);
  text += "\n";
  output->Write(text);
}

int PieceContext::Random() { return plat::text::Rand(); }

void LevelPlan::EmitPiece(int sideCode) {
  // FindCandidates replaces candidates_. An empty list writes the placeholder line and records
  // nothing on the cell.
  FindCandidates(sideCode, currentGroup_);
  if (candidates_.empty()) {
    Write(kNothingFits);
    return;
  }
  int chosen = PickCandidate();
  // The pick is recorded in the current cell's usedWalls before any line is written; a position
  // without a cell records nothing.
  if (MapCell* cell = CellAt(currentRow_, currentColumn_)) cell->usedWalls.push_back(chosen);
  WallDef& wall = walls_[static_cast<size_t>(chosen)];
  // Counts picks over the whole level, not per cell.
  wall.usageCount += 1.0f;
  WritePieceLines(wall);
}

void LevelPlan::WritePieceLines(WallDef& wall) {
  PieceContext c{*this,
                 output_,
                 wall,
                 currentCellFlags_,
                 upgradeCellFlag_,
                 PrimitiveTypeName(wall.primitiveType),
                 wall.x,
                 wall.y,
                 wall.aux1,
                 wall.aux2,
                 (wall.flags & WALL_MARKED) ? 1 : 0,
                 wall.s};
  // Only the computed-difficulty default is replaced, and t_anim types keep it as written.
  if (c.s == kComputedDifficulty && plat::text::CompareNoCase(c.type, "t_anim") != 0)
    c.s = Difficulty(wall.regions[wall.currentRegion]);
  // Types that have a rule write their own lines; every other type writes one standard line.
  if (PieceRule rule = FindPieceRule(c.type))
    rule(c);
  else
    c.Standard();
}

// Grows from minDiff at the start cell to maxDiff at the far corner of the map. A map of a
// single row and column has no distance to grow over, so it stays at minDiff.
int LevelPlan::Difficulty(const WallRegion& region) const {
  // Example: last column 30 and last row 40 give a corner of 50. A cell 25 away from the start,
  // with minDiff 2 and maxDiff 12, gets 2 + trunc(25*10/50) = 7.
  double corner = std::sqrt(static_cast<double>(lastColumn_) * lastColumn_ +
                            static_cast<double>(lastRow_) * lastRow_);
  int divisor = static_cast<int>(corner);
  if (divisor == 0) return region.minDiff;
  double dx = std::abs(static_cast<double>(currentColumn_) - startColumn_);
  double dy = std::abs(static_cast<double>(currentRow_) - startRow_);
  double range = static_cast<double>(region.maxDiff) - region.minDiff;
  double growth = std::trunc(std::sqrt(dx * dx + dy * dy) * range / divisor);
  return ClampToInt(region.minDiff + growth);
}

int LevelPlan::SpriteFrameCount(const std::string& spriteName) {
  int frames = world_ ? world_->SpriteFrameCount(spriteName.c_str()) : 0;
  if (frames > 0) return frames;
  // The name list stops repeated misses from opening another warning box; each miss still returns
  // 1.
  if (std::find(spritesWithoutFrames_.begin(), spritesWithoutFrames_.end(), spriteName) ==
      spritesWithoutFrames_.end()) {
    spritesWithoutFrames_.push_back(spriteName);
    ShowLevelWarning(levelDirectory_ + "/types: the frames of sprite \"" + spriteName +
                     "\" are not known; its t_rand walls use frame 0");
  }
  return 1;
}

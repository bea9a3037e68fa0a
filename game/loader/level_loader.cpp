/*
 * Builds the world's locations from a level file. Every filled map cell in the first kWrittenRows
 * rows gets a new location, which replaces any old one and becomes current before its area is
 * read. One reader serves the whole file and reports skipped lines once, at the end.
 */
#include "loader/level_loader.h"

#include "levels/level_plan.h"
#include "loader/object_line.h"
#include "murrel/text.h"
#include "world/game_world.h"
#include "world/warnings.h"

namespace {

// The old location is released before it is replaced, and the new one becomes current along with
// its row and column.
void PutLocation(int row, int column, Location* location) {
  GameWorld& world = *theWorld;
  if (world.locations[row][column] != nullptr) ReleaseLocation(world.locations[row][column]);
  world.locations[row][column] = location;
  world.current = location;
  world.row = row;
  world.column = column;
}

}  // namespace

bool LoadLevelFile(LevelPlan& plan) { return LoadLevelFile(plan, GameTypeClasses()); }

bool LoadLevelFile(LevelPlan& plan, std::span<const TypeClassRow> rows) {
  std::string path = plan.LevelDirectory() + "/level";
  Text level;
  if (!level.load(path.c_str())) {
    GameWarningF("%s: the level cannot be built without its level file", level.last_error().c_str());
    return false;
  }
  LoadLevelText(plan, level, rows, path);
  return true;
}

void LoadLevelText(LevelPlan& plan, Text& level, std::span<const TypeClassRow> rows,
                   const std::string& origin) {
  ObjectLineReader reader(plan, rows, origin);
  for (int row = 0; row < kWrittenRows; ++row) {
    int length = static_cast<int>(plan.MapRow(row).size());
    for (int column = 0; column < length; ++column) {
      if (!plan.IsFilled(row, column)) continue;
      Location* location = NewLocation(row, column);
      // When no location can be made, the cell's area is not read.
      if (location == nullptr) continue;
      PutLocation(row, column, location);
      reader.ReadArea(level, row, column);
    }
  }
  reader.ReportSkippedLines();
}

// Creates no location, so the caller must first make the target location current.
void LoadLocation(LevelPlan& plan, Text& level, int row, int column) {
  ObjectLineReader reader(plan, GameTypeClasses(), plan.LevelDirectory() + "/level");
  reader.ReadArea(level, row, column);
  reader.ReportSkippedLines();
}

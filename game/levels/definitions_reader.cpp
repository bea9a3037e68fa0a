// Reading a level's definitions: the type lists, the map with its cells, the start cell and the
// difficulty range. The wall lines and their areas are read in wall_lines.cpp and wall_areas.cpp.
#include <algorithm>
#include <utility>

#include "levels/level_plan.h"
#include "levels/level_warning.h"
#include "levels/level_world.h"
#include "murrel/text.h"

namespace {

// The limit counts the whole vector, names already in it included. At kMaxTypeNames the remaining
// entries are dropped with one warning.
void CopyNames(Text& text, const char* key, std::vector<std::string>& names,
               const std::string& file) {
  int count = text.size(key);
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(names.size()) == kMaxTypeNames) {
      ShowLevelWarning(file + ": more than " + std::to_string(kMaxTypeNames) + " entries of " +
                       key + "; the rest are skipped");
      return;
    }
    names.emplace_back(text.string(key, i));
  }
}

// A key with no values, width 0, gives the fallback.
int FirstValueOr(Text& text, const char* key, int fallback) {
  return text.width(key) ? text.value(key, 0) : fallback;
}

}  // namespace

// Both files are loaded before any parsing, and parsing runs even if a load failed, so a partial
// plan is still built. levelDirectory_ must be set first because LoadDefinitionText builds its
// paths from it.
bool LevelPlan::ReadDefinitions(const char* levelDirectory, LevelWorld* world) {
  Clear();
  levelDirectory_ = levelDirectory ? levelDirectory : "";
  Text types, levelBin;
  bool typesRead = LoadDefinitionText(types, "types");
  bool mapRead = LoadDefinitionText(levelBin, "level_bin");
  ReadDefinitionTexts(levelDirectory, world, types, levelBin);
  return typesRead && mapRead;
}

// ReadMap sets the rows and lastRow_ that MakeCells and ReadStart read, and MakeCells sets the
// lastColumn_ that ReadStart scans, so these steps must keep this order.
void LevelPlan::ReadDefinitionTexts(const char* levelDirectory, LevelWorld* world, Text& types,
                                    Text& levelBin) {
  Clear();
  world_ = world;
  levelDirectory_ = levelDirectory ? levelDirectory : "";
  ReadTypeNames(types);
  ReadMap(levelBin);
  MakeCells();
  ReadStart(levelBin);
  ReadDifficultyRange(levelBin);
  ReadWallLines(types);
  ReadWallMasks(types);
  ReadRegions(levelBin);
  types.free();
  levelBin.free();
}

bool LevelPlan::LoadDefinitionText(Text& text, const char* fileName) const {
  std::string path = levelDirectory_ + "/" + fileName;
  if (text.load(path.c_str())) return true;
  // The loader's own error message is preferred when it gives one.
  ShowLevelWarning(text.last_error().empty() ? path + ": cannot be read" : text.last_error());
  return false;
}

void LevelPlan::ReadTypeNames(Text& types) {
  std::string file = levelDirectory_ + "/types";
  CopyNames(types, "TYPE_PRIMITIVE", primitiveTypes_, file);
  CopyNames(types, "TYPE_MAIN", mainTypes_, file);
}

void LevelPlan::ReadMap(Text& levelBin) {
  std::string file = levelDirectory_ + "/level_bin";
  int count = levelBin.size("lev");
  bool rowCut = false;
  for (int i = 0; i < count; ++i) {
    // Rows past kMapCapacity are dropped with one warning.
    if (i == kMapCapacity) {
      ShowLevelWarning(file + ": more than " + std::to_string(kMapCapacity) +
                       " map rows; the rest are skipped");
      break;
    }
    std::string row = levelBin.string("lev", i);
    // Long rows are cut to kMapRowLength. The warning comes once, after the loop.
    if (row.size() > static_cast<size_t>(kMapRowLength)) {
      row.resize(kMapRowLength);
      rowCut = true;
    }
    // Lowercase letters are raised to uppercase, so 'a' and 'A' mean the same cell.
    for (char& ch : row)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    mapRows_.push_back(std::move(row));
  }
  if (rowCut)
    ShowLevelWarning(file + ": map rows longer than " + std::to_string(kMapRowLength) +
                     " characters are cut");
  // An empty map leaves lastRow_ at -1, so MakeCells makes no cells.
  lastRow_ = static_cast<int>(mapRows_.size()) - 1;
}

void LevelPlan::MakeCells() {
  lastColumn_ = 0;
  for (int row = 0; row <= lastRow_; ++row) {
    int length = static_cast<int>(mapRows_[static_cast<size_t>(row)].size());
    for (int column = 0; column < length; ++column) {
      if (!IsFilled(row, column)) continue;
      auto cell = std::make_unique<MapCell>();
      cell->neighbourFlags = NeighbourFlags(row, column);
      // kMapCapacity is the row stride, so row 2, column 5 lands at 2 * kMapCapacity + 5.
      cells_[static_cast<size_t>(row * kMapCapacity + column)] = std::move(cell);
    }
    // lastColumn_ ends at the longest row's length minus one, unfilled positions included.
    lastColumn_ = std::max(lastColumn_, length - 1);
  }
}

int LevelPlan::NeighbourFlags(int row, int column) const {
  int flags = 0;
  if (!IsFilled(row + 1, column)) flags |= NO_CELL_BELOW;
  if (!IsFilled(row, column - 1)) flags |= NO_CELL_LEFT;
  if (!IsFilled(row - 1, column)) flags |= NO_CELL_ABOVE;
  if (!IsFilled(row, column + 1)) flags |= NO_CELL_RIGHT;
  return flags;
}

void LevelPlan::ReadStart(Text& levelBin) {
  startRow_ = FirstValueOr(levelBin, "StartY", 0);
  // A negative row would lie outside the map as surely as one past the end.
  if (startRow_ > lastRow_ || startRow_ < 0) startRow_ = 0;
  bool columnGiven = levelBin.width("StartX") != 0;
  if (columnGiven) startColumn_ = levelBin.value("StartX", 0);
  // A missing or unfilled start column falls back to the first filled column of the start row. If
  // that row has none, startColumn_ keeps its earlier value.
  if (!columnGiven || !IsFilled(startRow_, startColumn_)) {
    for (int column = 0; column <= lastColumn_; ++column)
      if (IsFilled(startRow_, column)) {
        startColumn_ = column;
        break;
      }
  }
  // The world is told the start cell only when one was given.
  if (world_) world_->SetStartCell(startRow_, startColumn_);
}

void LevelPlan::ReadDifficultyRange(Text& levelBin) {
  minDiff_ = FirstValueOr(levelBin, "minDiff", 0);
  // Defaults are 0 and 10. A reversed pair is swapped, e.g. min 8 and max 3 give 3 to 8.
  maxDiff_ = FirstValueOr(levelBin, "maxDiff", 10);
  if (minDiff_ > maxDiff_) std::swap(minDiff_, maxDiff_);
}

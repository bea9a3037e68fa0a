/*
 * Holds the lookups and cell storage of a level plan: name searches over the type lists and the
 * wall table, bounds-checked access to the map rows and the cell grid, and Clear, which resets
 * every member to its constructed state. Queries out of range return a shared empty string or null
 * instead of failing, so callers can probe past the map's edges without checking first. The cell
 * grid is a fixed square vector of owning pointers in row-major order whose slots start null.
 */
#include "levels/level_plan.h"

#include "talvek/plat/text.h"

namespace {

// Returned by reference for missing names and rows; it is a static object, so the reference stays
// valid after the call returns.
const std::string kNoName;

// A linear search that returns the first match, so among duplicate names the earlier one wins; a
// null name never matches.
int IndexOf(const std::vector<std::string>& names, const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (plat::text::CompareNoCase(names[i], name) == 0) return static_cast<int>(i);
  return -1;
}

// Position in the cell grid, or -1 outside it.
int CellIndex(int row, int column) {
  // Example: with kMapCapacity 101, row 2 column 3 gives 2*101+3 = 205; a row or column of 101 is
  // rejected, so the index stays below 101*101.
  if (row < 0 || column < 0 || row >= kMapCapacity || column >= kMapCapacity) return -1;
  return row * kMapCapacity + column;
}

}  // namespace

// All slots are allocated up front and left null, so any index from CellIndex can be used on
// cells_ directly.
LevelPlan::LevelPlan() : cells_(kMapCapacity * kMapCapacity) {}

LevelPlan::~LevelPlan() = default;

void LevelPlan::Clear() {
  world_ = nullptr;
  levelDirectory_.clear();
  walls_.clear();
  candidates_.clear();
  primitiveTypes_.clear();
  mainTypes_.clear();
  mapRows_.clear();
  // Reset rather than clear keeps the grid at full size, which Cell and CellAt index into.
  for (auto& cell : cells_) cell.reset();
  lastColumn_ = lastRow_ = 0;
  startRow_ = startColumn_ = 0;
  minDiff_ = maxDiff_ = 0;
  upgradeCellFlag_ = currentGroup_ = relaxedPass_ = currentCellFlags_ = 0;
  currentRow_ = currentColumn_ = 0;
  output_ = nullptr;
  spritesWithoutFrames_.clear();
}

int LevelPlan::PrimitiveTypeIndex(const char* name) const { return IndexOf(primitiveTypes_, name); }

int LevelPlan::MainTypeIndex(const char* name) const { return IndexOf(mainTypes_, name); }

// The list is cleared first, so a null or unmatched name leaves it empty and returns false.
bool LevelPlan::SelectWallsByName(const char* name) {
  candidates_.clear();
  if (!name) return false;
  for (size_t i = 0; i < walls_.size(); ++i)
    if (plat::text::CompareNoCase(walls_[i].name, name) == 0)
      candidates_.push_back(static_cast<int>(i));
  return !candidates_.empty();
}

bool LevelPlan::IsFilled(int row, int column) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(mapRows_.size())) return false;
  const std::string& text = mapRows_[static_cast<size_t>(row)];
  if (column >= static_cast<int>(text.size())) return false;
  unsigned char ch = static_cast<unsigned char>(text[static_cast<size_t>(column)]);
  // Characters '!' through 'Z' are filled positions; a space, lower-case letters and codes above
  // 'Z' are not, and neither is any position past a row's end.
  return ch >= '!' && ch <= 'Z';
}

const std::string& LevelPlan::PrimitiveTypeName(int index) const {
  if (index < 0 || index >= static_cast<int>(primitiveTypes_.size())) return kNoName;
  return primitiveTypes_[static_cast<size_t>(index)];
}

const std::string& LevelPlan::MainTypeName(int index) const {
  if (index < 0 || index >= static_cast<int>(mainTypes_.size())) return kNoName;
  return mainTypes_[static_cast<size_t>(index)];
}

const std::string& LevelPlan::MapRow(int row) const {
  if (row < 0 || row >= static_cast<int>(mapRows_.size())) return kNoName;
  return mapRows_[static_cast<size_t>(row)];
}

const MapCell* LevelPlan::Cell(int row, int column) const {
  int index = CellIndex(row, column);
  // Null both outside the grid and at an empty slot inside it.
  return index < 0 ? nullptr : cells_[static_cast<size_t>(index)].get();
}

MapCell* LevelPlan::CellAt(int row, int column) {
  int index = CellIndex(row, column);
  return index < 0 ? nullptr : cells_[static_cast<size_t>(index)].get();
}

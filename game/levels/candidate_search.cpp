// Which walls may stand in the cell being written, and the weighted pick among them.
#include <algorithm>

#include "levels/level_plan.h"
#include "talvek/plat/text.h"

namespace {

constexpr int kNewWallWeight = 100;
constexpr int kUsedWallWeight = 30;

bool Uses(const MapCell* cell, int wall) {
  return cell &&
         std::find(cell->usedWalls.begin(), cell->usedWalls.end(), wall) != cell->usedWalls.end();
}

}  // namespace

// A wall chosen by the left or upper neighbour is passed over, unless nothing else fits.
void LevelPlan::FindCandidates(int sideCode, int group) {
  relaxedPass_ = 0;
  SearchCandidates(sideCode, group);
  if (candidates_.empty()) {
    relaxedPass_ = 1;
    SearchCandidates(sideCode, group);
    relaxedPass_ = 0;
  }
}

void LevelPlan::SearchCandidates(int sideCode, int group) {
  candidates_.clear();
  for (int i = 0; i <= LastWallIndex(); ++i) {
    WallDef& wall = walls_[static_cast<size_t>(i)];
    if ((wall.flags & sideCode) != sideCode || wall.group != group) continue;
    int flags = currentCellFlags_;
    if ((flags & wall.must) != wall.must || (flags & wall.notAll) == wall.notAll ||
        (flags & wall.nor))
      continue;
    int region = AdmittingRegion(wall);
    if (region < 0) continue;
    wall.currentRegion = region;
    if (wall.regions[region].force) {
      candidates_.assign(1, i);
      return;
    }
    if (!relaxedPass_ && UsedByNeighbour(i)) continue;
    candidates_.push_back(i);
  }
}

int LevelPlan::AdmittingRegion(const WallDef& wall) const {
  if (wall.lastRegion < 0) return wall.regions[0].Contains(currentRow_, currentColumn_) ? 0 : -1;
  for (int r = 0; r <= wall.lastRegion; ++r)
    if (wall.regions[r].Contains(currentRow_, currentColumn_)) return r;
  return -1;
}

bool LevelPlan::UsedByNeighbour(int wallIndex) const {
  if (!(currentCellFlags_ & NO_CELL_LEFT) && Uses(Cell(currentRow_, currentColumn_ - 1), wallIndex))
    return true;
  return !(currentCellFlags_ & NO_CELL_ABOVE) &&
         Uses(Cell(currentRow_ - 1, currentColumn_), wallIndex);
}

// Walls not used yet in this level weigh more than used ones, so a level shows its variety.
int LevelPlan::PickCandidate() const {
  std::vector<int> runningTotals;
  int total = 0;
  for (int wall : candidates_) {
    bool used = static_cast<int>(walls_[static_cast<size_t>(wall)].usageCount) != 0;
    total += used ? kUsedWallWeight : kNewWallWeight;
    runningTotals.push_back(total);
  }
  int r = plat::text::Rand() % total + 1;
  size_t chosen = 0;
  while (runningTotals[chosen] < r) ++chosen;
  return candidates_[chosen];
}

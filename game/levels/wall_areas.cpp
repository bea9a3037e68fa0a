// The areas that restrict where walls may stand: "t_wall%d" of "types" give neighbour masks,
// "t_Reg%d" of "level_bin" give map regions with their own difficulty range and force.
#include <string>
#include <utility>

#include "levels/level_plan.h"
#include "levels/level_warning.h"
#include "murrel/text.h"

namespace {

std::string AreaName(const char* stem, int n) { return stem + std::to_string(n); }

// A key with zero width counts as absent and gives the fallback; otherwise the key's first value
// is read.
int ValueOr(Text& text, const char* key, int fallback) {
  return text.width(key) ? text.value(key, 0) : fallback;
}

}  // namespace

void LevelPlan::ReadWallMasks(Text& types) {
  // Numbers are tried from 0 upward, and the first area without "types" ends the reading, so areas
  // numbered after a gap are never read.
  for (int n = 0; n <= kMaxAreaNumber; ++n) {
    types.area(AreaName("t_wall", n).c_str());
    if (!types.width("types")) {
      types.endarea();
      return;
    }
    int must = ValueOr(types, "must", 0);
    int notAll = ValueOr(types, "not", 65535);
    int nor = ValueOr(types, "nor", 0);
    int count = types.size("types");
    for (int i = 0; i < count; ++i) {
      // Each name selects its walls into candidates_, and every selected wall takes this area's
      // masks; a later area naming the same wall overwrites them.
      SelectWallsByName(types.string("types", i));
      for (int wall : candidates_) {
        WallDef& w = walls_[static_cast<size_t>(wall)];
        w.must = must;
        w.notAll = notAll;
        w.nor = nor;
      }
    }
    types.endarea();
  }
}

void LevelPlan::ReadRegions(Text& levelBin) {
  // Unlike the masks, a missing area here does not stop the loop: every number up to
  // kMaxAreaNumber is tried.
  for (int n = 0; n <= kMaxAreaNumber; ++n) {
    levelBin.area(AreaName("t_Reg", n).c_str());
    if (levelBin.width("types")) {
      WallRegion region;
      region.x1 = ValueOr(levelBin, "x1", 0);
      // A missing x2 or y2 falls back to x1 or y1, which gives a region one column or one row
      // wide.
      region.x2 = ValueOr(levelBin, "x2", region.x1);
      region.y1 = ValueOr(levelBin, "y1", 0);
      region.y2 = ValueOr(levelBin, "y2", region.y1);
      region.force = ValueOr(levelBin, "force", 0);
      region.minDiff = ValueOr(levelBin, "minDiff", minDiff_);
      region.maxDiff = ValueOr(levelBin, "maxDiff", maxDiff_);
      if (region.x1 > region.x2) std::swap(region.x1, region.x2);
      if (region.y1 > region.y2) std::swap(region.y1, region.y2);
      int count = levelBin.size("types");
      for (int i = 0; i < count; ++i) {
        SelectWallsByName(levelBin.string("types", i));
        for (int wall : candidates_) AddRegion(walls_[static_cast<size_t>(wall)], region);
      }
    }
    levelBin.endarea();
  }
}

void LevelPlan::AddRegion(WallDef& wall, const WallRegion& region) {
  // lastRegion starts at -1, so the first area fills slot 0 and at most kMaxWallRegions regions
  // are kept; any further region is dropped with a warning.
  if (wall.lastRegion + 1 >= kMaxWallRegions) {
    ShowLevelWarning(levelDirectory_ + "/level_bin: wall \"" + wall.name +
                     "\" is named in more than " + std::to_string(kMaxWallRegions) +
                     " t_Reg areas; the rest are skipped");
    return;
  }
  wall.regions[++wall.lastRegion] = region;
}

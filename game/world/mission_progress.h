#pragma once
// The items collected in the current level: the check-points copy this list for restarts and
// saved games, and the status panel shows it.
#include <cstdint>

constexpr int kMissionItems = 11;

struct MissionProgress {
  int32_t lastIndex = 0;  // last index of the list; -1 when nothing is collected
  int32_t collected = 0;
  int32_t lastKind = 0;  // kind of the item collected last (20..23), or 0
  int32_t values[kMissionItems] = {};
  int32_t present[kMissionItems] = {};
};

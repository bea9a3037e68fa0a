#pragma once
// The mission objects of a level: items (keys, monks, pilots, generators), gates, check-points,
// the exit and the banner.
#include "player/check_point.h"
#include "player/level_exit.h"
#include "player/mission_banner.h"
#include "player/mission_gate.h"
#include "player/mission_item.h"
#include "player/mission_kinds.h"

// Registers the mission classes under their tags ("OCKey", "OCBrama", "OCSaver", "OCEnd",
// "OCBanner"), tells the ship's death how to reach the check-point, and plugs in the status
// panel.
void InstallMissionHooks();

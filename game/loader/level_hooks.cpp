/*
 * Registers the anim class and then stores the level functions in the world and front-end hook
 * tables.
 */
#include "loader/level_hooks.h"

#include "levels/level_plan.h"
#include "loader/level_start.h"
#include "loader/oc_anim.h"
#include "shell/front_end.h"
#include "world/world_hooks.h"

namespace {

// Deletes the plan the world hands back.
void ReleaseLevelPlan(LevelPlan* plan) { delete plan; }

}  // namespace

void InstallLevelHooks() {
  RegisterAnimClass();
  worldHooks.releaseLevelPlan = &ReleaseLevelPlan;
  worldHooks.restartAtCheckPoint = &RestartAtCheckPoint;
  frontEndHooks.startLevel = &StartLevel;
}

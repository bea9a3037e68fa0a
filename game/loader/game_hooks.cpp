/*
 * Installs the player, mission, enemy and level hooks, always in that order.
 */
#include "loader/game_hooks.h"

#include "enemies/enemy_hooks.h"
#include "loader/level_hooks.h"
#include "player/mission_objects.h"
#include "player/player_hooks.h"

void InstallGameHooks() {
  InstallPlayerHooks();
  InstallMissionHooks();
  InstallEnemyHooks();
  InstallLevelHooks();
}

/*
 * Registers the behaviour classes of all six enemy families, projectiles first and bosses last.
 */
#include "enemies/enemy_hooks.h"

#include "enemies/enemy_families.h"

void InstallEnemyHooks() {
  RegisterProjectileClasses();
  RegisterGunClasses();
  RegisterShipClasses();
  RegisterWaveClasses();
  RegisterHazardClasses();
  RegisterBossClasses();
}

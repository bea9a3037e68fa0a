/*
 * Collects every sprite group's generation jobs onto one job list, calling each group once in a
 * fixed order.
 */
#include "core/jobs.h"
#include "sprites/groups.h"

namespace assetgen {

void addSpriteJobs(JobList& jobs) {
  addPlayerSprites(jobs);
  addProjectileSprites(jobs);
  addEffectSprites(jobs);
  addPickupSprites(jobs);
  addHudSprites(jobs);
  addMissionSprites(jobs);
  addGunSprites(jobs);
  addFixedGunSprites(jobs);
  addShipSprites(jobs);
  addOrbiterSprites(jobs);
  addBarrierSprites(jobs);
  addBossSprites(jobs);
  addFrontendSprites(jobs);
}

}  // namespace assetgen

#pragma once
// The sprite groups; each registers the jobs of its sprites.
#include "core/jobs.h"

namespace assetgen {

void addPlayerSprites(JobList& jobs);
void addProjectileSprites(JobList& jobs);
void addEffectSprites(JobList& jobs);
void addPickupSprites(JobList& jobs);
void addHudSprites(JobList& jobs);
void addMissionSprites(JobList& jobs);
void addGunSprites(JobList& jobs);
void addFixedGunSprites(JobList& jobs);
void addShipSprites(JobList& jobs);
void addOrbiterSprites(JobList& jobs);
void addBarrierSprites(JobList& jobs);
void addBossSprites(JobList& jobs);
void addFrontendSprites(JobList& jobs);

}  // namespace assetgen

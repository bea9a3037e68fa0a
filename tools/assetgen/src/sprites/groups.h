#pragma once
// The sprite groups; each registers the jobs of its sprites.
#include "core/jobs.h"

namespace assetgen {

void addPlayerSprites(JobList& jobs);
void addProjectileSprites(JobList& jobs);
void addEffectSprites(JobList& jobs);
void addPickupSprites(JobList& jobs);
void addHudSprites(JobList& jobs);

}  // namespace assetgen

#include "core/jobs.h"
#include "sprites/groups.h"

namespace assetgen {

void addSpriteJobs(JobList& jobs) {
  addPlayerSprites(jobs);
  addProjectileSprites(jobs);
  addEffectSprites(jobs);
  addPickupSprites(jobs);
  addHudSprites(jobs);
}

}  // namespace assetgen

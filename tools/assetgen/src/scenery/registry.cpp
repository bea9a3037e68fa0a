#include "core/jobs.h"

namespace assetgen {

void addSceneryJobs(JobList&) {}

}  // namespace assetgen

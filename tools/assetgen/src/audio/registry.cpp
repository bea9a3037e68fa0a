#include "core/jobs.h"

namespace assetgen {

void addSoundJobs(JobList&) {}

}  // namespace assetgen

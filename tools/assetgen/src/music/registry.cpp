#include "core/jobs.h"

namespace assetgen {

void addMusicJobs(JobList&) {}

}  // namespace assetgen

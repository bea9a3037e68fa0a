#include "core/jobs.h"

namespace assetgen {

void addVideoJobs(JobList&) {}

}  // namespace assetgen

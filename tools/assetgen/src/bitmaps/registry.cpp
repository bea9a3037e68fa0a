#include "core/jobs.h"

namespace assetgen {

void addBitmapJobs(JobList&) {}

}  // namespace assetgen

#include "core/jobs.h"

namespace assetgen {

void addFontJobs(JobList&) {}

}  // namespace assetgen

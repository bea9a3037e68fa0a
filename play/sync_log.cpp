#include "sync_log.h"

namespace play {

SyncLog::SyncLog(const std::string& path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) std::fprintf(stderr, "%s: cannot write the picture log\n", path.c_str());
}

SyncLog::~SyncLog() {
  if (file_) std::fclose(file_);
}

void SyncLog::Write(double due, double clock, double soundQueued) {
  if (!file_) return;
  // Flushed at once: the log is read while the program still runs.
  std::fprintf(file_, "%.4f %.4f %.4f\n", due, clock, soundQueued);
  std::fflush(file_);
}

}  // namespace play

#pragma once
// The picture log of --sync-log: one line per picture shown, "<due> <clock> <sound queued>" in
// seconds, so a run can be checked for picture and sound in step.
#include <cstdio>
#include <string>

namespace play {

class SyncLog {
 public:
  // No file for an empty path: every Write is then a no-op.
  explicit SyncLog(const std::string& path);
  ~SyncLog();
  SyncLog(const SyncLog&) = delete;
  SyncLog& operator=(const SyncLog&) = delete;

  void Write(double due, double clock, double soundQueued);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace play

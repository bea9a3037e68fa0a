#pragma once
// Reads what the engine wrote to its log since a mark, for the memory manager's tests.
#include <fstream>
#include <sstream>
#include <string>

#include "talvek/core.h"

namespace memory_test {

inline std::string WholeLog() {
  const char* name = vqeGetLogName();
  if (!name || !*name) return std::string();
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Marks the log's current end; Since() gives the lines written after it.
class LogMark {
 public:
  LogMark() {
    vqeiReleaseWriteToLog("-- mark --");
    start_ = WholeLog().size();
  }
  std::string Since() const { return WholeLog().substr(start_); }

 private:
  size_t start_ = 0;
};

}  // namespace memory_test

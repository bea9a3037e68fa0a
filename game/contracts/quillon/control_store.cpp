// The record lives in the configuration folder as "controls.bin" until the registry store is
// part of the platform core; only this file knows.
#include "quillon/control_store.h"

#include <cstdio>
#include <string>

#include "common/report.h"
#include "talvek/plat/env.h"

namespace quillon {
namespace {

constexpr size_t kBytes = 16 * 4;

std::string RecordPath() { return plat::env::RootPath(plat::env::Root::Config) + "/controls.bin"; }

}  // namespace

bool LoadControlRecord(ControlWords& words) {
  std::FILE* file = std::fopen(RecordPath().c_str(), "rb");
  if (!file) return false;
  unsigned char bytes[kBytes + 1];
  size_t read = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  if (read != kBytes) {
    contracts::LogProblem("\"" + RecordPath() + "\": not a control record (" + std::to_string(read) +
                          " bytes); the default controls are used");
    return false;
  }
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<int32_t>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                    static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
  return true;
}

bool SaveControlRecord(const ControlWords& words) {
  std::string path = RecordPath();
  if (!plat::env::WriteAllowed(path)) return false;
  unsigned char bytes[kBytes];
  for (size_t i = 0; i < words.size(); ++i) {
    uint32_t value = static_cast<uint32_t>(words[i]);
    for (size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
  }
  std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes, 1, kBytes, file) == kBytes;
  ok = std::fclose(file) == 0 && ok;
  // Replaced in one step, so a crash never leaves half a record.
  return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace quillon

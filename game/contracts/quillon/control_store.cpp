// The record is one binary value beside the game's own settings in the registry, so keeping the
// saved games on uninstall keeps the key bindings too.
#include "quillon/control_store.h"

#include <string>

#include "common/report.h"
#include "talvek/plat/reg.h"

namespace quillon {
namespace {

constexpr const char* kControlsKey = "Software\\Korvel\\Storm Reach\\controls";
constexpr const char* kRecordValue = "record";
constexpr DWORD kBytes = 16 * 4;

}  // namespace

bool LoadControlRecord(ControlWords& words) {
  HKEY key = nullptr;
  if (plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, kControlsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  BYTE bytes[kBytes] = {};
  DWORD type = 0, size = kBytes;
  LONG result = plat::reg::RegQueryValueEx(key, kRecordValue, nullptr, &type, bytes, &size);
  plat::reg::RegCloseKey(key);
  if (result == ERROR_FILE_NOT_FOUND) return false;
  if (result != ERROR_SUCCESS || type != REG_BINARY || size != kBytes) {
    contracts::LogProblem(std::string("registry value \"") + kControlsKey + "\\" + kRecordValue +
                          "\": not a control record; the default controls are used");
    return false;
  }
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<int32_t>(bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                                    static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
  return true;
}

bool SaveControlRecord(const ControlWords& words) {
  HKEY key = nullptr;
  if (plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, kControlsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  BYTE bytes[kBytes];
  for (size_t i = 0; i < words.size(); ++i) {
    uint32_t value = static_cast<uint32_t>(words[i]);
    for (size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<BYTE>(value >> (8 * b));
  }
  // One registry write is one transaction: a crash never leaves half a record.
  LONG result = plat::reg::RegSetValueEx(key, kRecordValue, 0, REG_BINARY, bytes, kBytes);
  plat::reg::RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

}  // namespace quillon

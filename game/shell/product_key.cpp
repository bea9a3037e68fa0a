/*
 * Registry helpers for the game's settings. OpenProductSubkey walks a fixed three-level path under
 * HKEY_CURRENT_USER, creating each level that is missing. The read and write helpers move 32-bit
 * words as little-endian bytes, and strings together with their terminator.
 */
#include "shell/product_key.h"

#include <vector>

namespace {

constexpr const char* kProductPath[] = {"Software", "Korvel", "Storm Reach"};

// Closes parent once the child is opened, except for the hive root, so a walk keeps only its
// newest key open. The caller owns the key returned.
HKEY OpenOrCreateBelow(HKEY parent, const char* name) {
  HKEY next = nullptr;
  LONG result = plat::reg::RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                          nullptr, &next, nullptr);
  if (parent != HKEY_CURRENT_USER) plat::reg::RegCloseKey(parent);
  return result == ERROR_SUCCESS ? next : nullptr;
}

}  // namespace

HKEY OpenProductSubkey(const char* name) {
  HKEY key = HKEY_CURRENT_USER;
  for (const char* part : kProductPath)
    if ((key = OpenOrCreateBelow(key, part)) == nullptr) return nullptr;
  return OpenOrCreateBelow(key, name);
}

bool ReadDword(HKEY key, const char* name, int32_t& value) {
  DWORD type = 0, size = sizeof(DWORD);
  BYTE bytes[4] = {};
  if (plat::reg::RegQueryValueEx(key, name, nullptr, &type, bytes, &size) != ERROR_SUCCESS || size != 4)
    return false;
  // bytes[3] is widened to unsigned before the 24-bit shift, so a top byte of 0x80 or more cannot
  // overflow int.
  value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

void WriteDword(HKEY key, const char* name, int32_t value) {
  BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                   static_cast<BYTE>(value >> 24)};
  plat::reg::RegSetValueEx(key, name, 0, REG_DWORD, bytes, 4);
}

bool ReadString(HKEY key, const char* name, std::string& value) {
  DWORD type = 0, size = 0;
  if (plat::reg::RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return false;
  // The extra zero byte keeps the text terminated even when the stored value has no terminator.
  std::vector<BYTE> bytes(size + 1, 0);
  if (plat::reg::RegQueryValueEx(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) return false;
  value.assign(reinterpret_cast<const char*>(bytes.data()));
  return true;
}

void WriteString(HKEY key, const char* name, const std::string& value) {
  plat::reg::RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
}

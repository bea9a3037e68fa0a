/*
 * Provides GetPrivateProfileString, WritePrivateProfileString and GetPrivateProfileInt on top of
 * detail::Document. Each call resolves the file name, loads the whole file into a Document, then
 * reads or edits it; an edit that changed something is written back through Store. Nothing is kept
 * between calls, so each call sees the file as it is on disk. Outcomes go through
 * err::SetLastError, with ERROR_FILE_NOT_FOUND for a missing file, section or key.
 */
#include "talvek/plat/ini.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fs_internal.h"
#include "ini_document.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace plat::ini {
namespace {

// 64 MiB; a longer file fails with ERROR_NOT_ENOUGH_MEMORY before its buffer is allocated.
constexpr uint64_t kLargestFile = 64ull << 20;  // far beyond any settings file; guards memory

// A bare name lives in the Windows folder; anything with a folder part is a path.
bool ResolveIniPath(const char* fileName, std::string& native) {
  if (fileName == nullptr || *fileName == '\0') return fs::detail::Fail(ERROR_INVALID_PARAMETER);
  std::string name = fileName;
  // Either slash counts as a folder part: "app.ini" becomes the Windows folder plus "/app.ini",
  // while "conf\app.ini" is resolved as given.
  if (name.find_first_of("/\\") == std::string::npos && !fs::HasDriveLetter(name))
    name = fs::WindowsDirectory() + "/" + name;
  return fs::detail::ResolveNative(name, native);
}

// Reads the file; `missing` is set (and true returned) when there is no such file.
bool Load(const std::string& native, detail::Document& document, bool& missing) {
  missing = false;
  fs::File file;
  if (!file.Open(fs::detail::FromNativeLossy(native), fs::OpenMode{})) {
    DWORD code = err::GetLastError();
    // Only not-found codes count as missing; then the document is emptied so a read finds nothing
    // and a write builds the file from scratch. Other open errors return false with the open's
    // error left in place.
    missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    document = detail::Document();
    return missing;
  }
  uint64_t length = 0;
  if (!file.Length(length)) return false;
  if (length > kLargestFile) return fs::detail::Fail(ERROR_NOT_ENOUGH_MEMORY);
  std::string content(static_cast<size_t>(length), '\0');
  DWORD done = 0;
  if (!file.Read(content.data(), static_cast<DWORD>(content.size()), done)) return false;
  content.resize(done);
  document = detail::Document::Parse(content);
  return true;
}

// Copies at most size - 1 bytes and always ends with a zero; "hello" into 4 bytes gives "hel" and
// returns 3.
DWORD CopyString(const std::string& value, char* buffer, DWORD size) {
  if (size == 0) return 0;
  size_t count = std::min<size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

// "a\0b\0\0"; cut to fit with two closing zeros.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
  std::string joined;
  for (const std::string& name : names) joined += name + '\0';
  // With names "a" and "bc", joined is "a\0bc\0" (5 bytes) and fits from size 6 on; size 5 copies
  // "a\0b" plus two zeros and returns 3. An empty list writes one zero and returns 0.
  if (joined.size() + 1 <= size) {
    std::memcpy(buffer, joined.data(), joined.size());
    buffer[joined.size()] = '\0';
    return static_cast<DWORD>(joined.size());
  }
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, joined.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// A null default reads as empty, and "abc  " is returned as "abc".
std::string DefaultText(const char* defaultValue) {
  std::string text = defaultValue ? defaultValue : "";
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The value of a key, unquoted; nothing (with the last error set) when it cannot be read.
std::optional<std::string> LookUp(const char* section, const char* key, const char* fileName) {
  std::string native;
  detail::Document document;
  bool missing = false;
  if (!ResolveIniPath(fileName, native) || !Load(native, document, missing)) return std::nullopt;
  std::optional<std::string> value = document.Value(section, key);
  // A missing file arrives here with an empty document, so it is reported like a missing key.
  if (missing || !value) {
    fs::detail::Fail(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  err::SetLastError(ERROR_SUCCESS);
  return detail::Unquote(*value);
}

// The file the rewrite replaces: a symbolic link's target, so the link stays a link.
std::string RewriteTarget(const std::string& native) {
  char* real = realpath(native.c_str(), nullptr);
  // When realpath fails, as for a file not yet created, the path is used unchanged.
  if (real == nullptr) return native;
  std::string target = real;
  free(real);
  return target;
}

// Writes the edited document over the file; refuses read-only files and files open elsewhere.
bool Store(const std::string& native, const detail::Document& document) {
  std::string target = RewriteTarget(native);
  mode_t mode = 0644;
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    if (!fs::detail::CheckWrite(target)) return false;
    if (fs::detail::IsReadOnly(st)) return fs::detail::Fail(ERROR_ACCESS_DENIED);
    if (fs::detail::LockedByAnotherOpen(target)) return fs::detail::Fail(ERROR_SHARING_VIOLATION);
    // An existing file keeps its permission bits; a new one gets 0644.
    mode = st.st_mode & 07777;
  }
  return fs::detail::WriteFileAtomically(target, document.Serialize(), mode);
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName) {
  if (buffer == nullptr || size == 0) {
    fs::detail::Fail(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (section != nullptr && key != nullptr) {
    std::optional<std::string> value = LookUp(section, key, fileName);
    // The code kept is the lookup's, so a caller handed the default still sees
    // ERROR_FILE_NOT_FOUND.
    DWORD code = err::GetLastError();
    DWORD copied = CopyString(value ? *value : DefaultText(defaultValue), buffer, size);
    err::SetLastError(code);
    return copied;
  }
  std::string native;
  detail::Document document;
  bool missing = false;
  std::vector<std::string> names;
  // A null section lists section names and a null key lists that section's key names; a missing
  // file or section leaves the list empty.
  bool found = ResolveIniPath(fileName, native) && Load(native, document, missing) && !missing;
  if (found && section == nullptr) names = document.SectionNames();
  if (found && section != nullptr) found = document.KeyNames(section, names);
  DWORD copied = CopyList(names, buffer, size);
  err::SetLastError(found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  return copied;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  if (section == nullptr) {
    // All three null only asks to flush a cache; there is none.
    if (key == nullptr && value == nullptr) return TRUE;
    return fs::detail::Fail(ERROR_INVALID_PARAMETER);
  }
  std::string native;
  detail::Document document;
  bool missing = false;
  if (!ResolveIniPath(fileName, native) || !Load(native, document, missing)) return FALSE;
  bool deleting = key == nullptr || value == nullptr;
  // A null key deletes the whole section, a null value deletes one key, otherwise the key is set.
  bool changed = key == nullptr     ? document.DeleteSection(section)
                 : value == nullptr ? document.DeleteKey(section, key)
                                    : document.Set(section, key, value);
  // Nothing is written when the edit changed nothing, such as setting a key to its current value,
  // so a delete never creates a missing file.
  if ((missing && deleting) || !changed) {
    err::SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  if (!Store(native, document)) return FALSE;
  err::SetLastError(ERROR_SUCCESS);
  return TRUE;
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* fileName) {
  std::optional<std::string> value =
      section && key ? LookUp(section, key, fileName) : std::nullopt;
  // A missing, unreadable or empty value gives the default, cast to UINT.
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  const char* p = value->c_str();
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  uint32_t result = 0;
  // Digits are read until the first one not valid in the base, so "12abc" gives 12, "0x1F" gives
  // 31 and "-5" gives 0 - 5, which reads back as -5 taken as an int.
  for (;; ++p) {
    unsigned digit = *p >= '0' && *p <= '9'   ? static_cast<unsigned>(*p - '0')
                     : *p >= 'a' && *p <= 'f' ? static_cast<unsigned>(*p - 'a' + 10)
                     : *p >= 'A' && *p <= 'F' ? static_cast<unsigned>(*p - 'A' + 10)
                                              : 99u;
    if (digit >= base) break;
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

}  // namespace plat::ini

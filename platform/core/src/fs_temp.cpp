// GetTempFileName: "<prefix><XXXX>.TMP" names, the file created so the name stays taken.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// Only the low 16 bits are used, as four upper-case hex digits, so prefix "ab" with 0x12345 gives
// "ab2345.TMP" in the folder.
std::string TempName(const std::string& dir, const std::string& prefix, UINT unique) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", unique & 0xFFFFu);
  return detail::JoinNative(dir, prefix + digits + ".TMP");
}

}  // namespace

UINT TempFileName(std::string_view dir, std::string_view prefix, UINT unique, std::string& name) {
  name.clear();
  std::string folder;
  if (!detail::ResolveNative(dir.empty() ? std::string_view(".") : dir, folder)) return 0;
  folder = detail::WithoutTrailingSeparator(folder);
  const std::string shortPrefix = detail::ToNative(prefix.substr(0, 3));
  // A caller-given number only builds the name: nothing is checked or created, and that number is
  // returned.
  if (unique != 0) {
    name = detail::FromNativeLossy(TempName(folder, shortPrefix, unique));
    err::SetLastError(ERROR_SUCCESS);
    return unique;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    detail::Fail(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (!detail::CheckWrite(TempName(folder, shortPrefix, 1))) return 0;
  if (err::FaultInjected("open-write")) {
    detail::Fail(ERROR_ACCESS_DENIED);
    return 0;
  }
  // The search starts at a 16-bit number from the process id and the clock and walks up with
  // wrap-around. 0 is skipped because it asks for a generated number, so from 0xFFFF the tries go
  // 0xFFFF, 1, 2.
  const UINT start = static_cast<UINT>(getpid() ^ std::time(nullptr)) & 0xFFFFu;
  for (UINT step = 0; step <= 0xFFFFu; ++step) {
    UINT number = (start + step) & 0xFFFFu;
    if (number == 0) continue;
    std::string candidate = TempName(folder, shortPrefix, number);
    int fd = open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0644);
    // O_EXCL fails with EEXIST when the name is taken, so the next number is tried; any other
    // error ends the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      detail::FailErrno(errno, candidate);
      return 0;
    }
    close(fd);
    detail::ForgetListing(folder);
    name = detail::FromNativeLossy(candidate);
    err::SetLastError(ERROR_SUCCESS);
    return number;
  }
  detail::Fail(ERROR_FILE_EXISTS);
  return 0;
}

}  // namespace plat::fs

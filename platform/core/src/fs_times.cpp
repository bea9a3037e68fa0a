// FILETIME (100 ns since 1601 UTC) against the Unix clock, and the three times of a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

// Local offset in seconds east of UTC at the given instant.
long OffsetAt(time_t instant) {
  struct tm local {};
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

uint64_t FileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeFromValue(uint64_t value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

FILETIME ToFileTime(int64_t unixSeconds, uint32_t nanoseconds) {
  int64_t since1601 = unixSeconds + kSecondsFrom1601To1970;
  if (since1601 < 0) return FILETIME{0, 0};  // before 1601: the earliest FILETIME
  uint64_t ticks = static_cast<uint64_t>(since1601) * kTicksPerSecond + nanoseconds / 100;
  return FileTimeFromValue(ticks);
}

int64_t UnixSeconds(const FILETIME& time) {
  return static_cast<int64_t>(FileTimeValue(time) / kTicksPerSecond) - kSecondsFrom1601To1970;
}

uint32_t Nanoseconds(const FILETIME& time) {
  return static_cast<uint32_t>(FileTimeValue(time) % kTicksPerSecond) * 100;
}

FILETIME FileTimeToLocal(const FILETIME& utc) {
  int64_t seconds = UnixSeconds(utc);
  return ToFileTime(seconds + OffsetAt(static_cast<time_t>(seconds)), Nanoseconds(utc));
}

FILETIME LocalToFileTime(const FILETIME& local) {
  int64_t seconds = UnixSeconds(local);
  // The offset that applies is the one at the UTC instant; start from the local reading and
  // correct once more for a change of offset in between.
  long offset = OffsetAt(static_cast<time_t>(seconds));
  offset = OffsetAt(static_cast<time_t>(seconds - offset));
  return ToFileTime(seconds - offset, Nanoseconds(local));
}

namespace detail {

struct timespec ToTimespec(const FILETIME* time) {
  timespec ts{};
  if (time == nullptr) {
    ts.tv_nsec = UTIME_OMIT;
    return ts;
  }
  ts.tv_sec = UnixSeconds(*time);
  ts.tv_nsec = Nanoseconds(*time);
  return ts;
}

}  // namespace detail

bool GetFileTimes(std::string_view path, FileTimes& times) {
  FileInfo info;
  if (!GetFileInfo(path, info)) return false;
  times.creation = info.creation;
  times.lastAccess = info.lastAccess;
  times.lastWrite = info.lastWrite;
  return true;
}

bool SetFileTimes(std::string_view path, const FILETIME* creation, const FILETIME* lastAccess,
                  const FILETIME* lastWrite) {
  std::string native;
  if (!detail::ResolveNative(path, native) || !detail::CheckWrite(native)) return false;
  timespec both[2] = {detail::ToTimespec(lastAccess), detail::ToTimespec(lastWrite)};
  if (utimensat(AT_FDCWD, native.c_str(), both, 0) != 0)
    return detail::FailErrno(errno, native);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace plat::fs

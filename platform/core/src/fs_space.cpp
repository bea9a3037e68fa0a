// Free disk space in the 32-bit form the programs ask for. Every size they compare it with is
// below 4 GiB, so saturating loses nothing they can see.
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>

#include "fs_internal.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

DWORD Saturated(unsigned long long bytes) {
  return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

}  // namespace

DWORD DiskFree(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return 0;
  struct statvfs fs {};
  if (statvfs(native.c_str(), &fs) != 0) {
    detail::FailErrno(errno, native);
    return 0;
  }
  err::SetLastError(ERROR_SUCCESS);
  if (env::HasVariable("TALVEK_DISKFREE_BYTES"))
    return Saturated(std::strtoull(env::Variable("TALVEK_DISKFREE_BYTES").c_str(), nullptr, 10));
  return Saturated(static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize);
}

}  // namespace plat::fs

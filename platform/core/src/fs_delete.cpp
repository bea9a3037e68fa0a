/*
 * Deletes one file, refusing folders, read-only files and regular files locked by another open.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {

bool DeleteFile(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native) || !detail::CheckWrite(native)) return false;
  struct stat st {};
  // lstat looks at the link itself, so a symbolic link is removed rather than its target.
  if (lstat(native.c_str(), &st) != 0) return detail::FailErrno(errno, native);
  if (S_ISDIR(st.st_mode) || detail::IsReadOnly(st)) return detail::Fail(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && detail::LockedByAnotherOpen(native))
    return detail::Fail(ERROR_SHARING_VIOLATION);
  if (unlink(native.c_str()) != 0) return detail::FailErrno(errno, native);
  detail::ForgetListing(detail::ParentOf(native));
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace plat::fs

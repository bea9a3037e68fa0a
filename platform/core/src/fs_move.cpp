/*
 * Renames files and folders under the old platform's refusal rules. A source open elsewhere is
 * refused. With replacement, a destination that is a folder, read-only or open elsewhere is
 * refused. Without replacement, an existing destination makes the move fail. After a move, the
 * cached listings of both parent folders are dropped.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// A file that is open elsewhere, or a read-only one, may not be renamed over.
bool Replaceable(const std::string& native) {
  struct stat st {};
  // A destination that does not exist can simply be created by the rename.
  if (lstat(native.c_str(), &st) != 0) return true;
  // lstat is used, so a symbolic link to a folder does not count as a folder here.
  if (S_ISDIR(st.st_mode) || detail::IsReadOnly(st)) return detail::Fail(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && detail::LockedByAnotherOpen(native))
    return detail::Fail(ERROR_SHARING_VIOLATION);
  return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS means the flag is unsupported. Any other error, EEXIST included, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  // Without the flag, an existing destination is looked for first and then a plain rename is done.
  if (lstat(to.c_str(), &st) == 0) {  // file systems without the flag
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool MoveFile(std::string_view source, std::string_view destination, bool replaceExisting) {
  std::string from, to;
  if (!detail::ResolveNative(source, from) || !detail::ResolveNative(destination, to)) return false;
  from = detail::WithoutTrailingSeparator(from);
  to = detail::WithoutTrailingSeparator(to);
  if (!detail::CheckWrite(from) || !detail::CheckWrite(to)) return false;
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) return detail::FailErrno(errno, from);
  if (S_ISREG(st.st_mode) && detail::LockedByAnotherOpen(from))
    return detail::Fail(ERROR_SHARING_VIOLATION);
  if (replaceExisting && !Replaceable(to)) return false;
  bool moved = replaceExisting ? rename(from.c_str(), to.c_str()) == 0 : RenameNoReplace(from, to);
  if (!moved) return detail::FailErrno(errno, to, true);
  detail::ForgetListing(detail::ParentOf(from));
  detail::ForgetListing(detail::ParentOf(to));
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace plat::fs

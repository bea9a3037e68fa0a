/*
 * Answers questions about path shape and turns CP1250 paths into full paths. FullPath refuses
 * empty and drive-letter paths, makes relative paths absolute, keeps a trailing separator and
 * enforces MAX_PATH. ShortPath only checks that the entry exists and returns its resolved name.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cctype>

#include "fs_internal.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"

namespace plat::fs {

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool IsAbsolute(std::string_view path) {
  // Any ':' in second place counts, not just after a letter: "1:x" is absolute, while
  // HasDriveLetter rejects it.
  return (!path.empty() && IsSeparator(path.front())) || (path.size() >= 2 && path[1] == ':');
}

std::string FullPath(std::string_view path) {
  if (path.empty()) {
    detail::Fail(ERROR_INVALID_NAME);
    return std::string();
  }
  // Drive-letter paths never name anything on this side.
  if (HasDriveLetter(path)) {
    detail::Fail(ERROR_PATH_NOT_FOUND);
    return std::string();
  }
  std::string native = env::AbsolutePath(detail::ToNative(path));
  // "sub\\" becomes ".../sub/".
  if (IsSeparator(path.back()) && native.back() != '/') native += '/';
  std::string full = detail::FromNativeLossy(native);
  // A path of exactly MAX_PATH characters is already too long, leaving room for the terminating
  // null.
  if (full.size() >= MAX_PATH) {
    detail::Fail(ERROR_FILENAME_EXCED_RANGE);
    return std::string();
  }
  err::SetLastError(ERROR_SUCCESS);
  return full;
}

std::string ShortPath(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return std::string();
  struct stat st {};
  // lstat is used, so a dangling symbolic link still counts as existing.
  if (lstat(native.c_str(), &st) != 0) {
    detail::FailErrno(errno, native);
    return std::string();
  }
  err::SetLastError(ERROR_SUCCESS);
  return detail::FromNativeLossy(native);
}

}  // namespace plat::fs

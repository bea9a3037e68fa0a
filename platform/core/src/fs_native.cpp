/*
 * Converts CP1250 paths to native UTF-8 ones and back, splits and joins native paths by string
 * work alone, and turns failures into last-error codes. It also probes whether another open holds
 * a lock on a file.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/text.h"

namespace plat::fs::detail {

std::string ToNative(std::string_view ansi) {
  std::string unified(ansi);
  for (char& ch : unified)
    if (ch == '\\') ch = '/';
  return text::AnsiToUtf8(unified);
}

bool FromNative(std::string_view native, std::string& ansi) {
  ansi = text::Utf8ToAnsi(native);
  // Any name holding a character that CP1250 lacks comes back different from the round trip, so
  // the function returns false.
  return text::AnsiToUtf8(ansi) == native;
}

std::string FromNativeLossy(std::string_view native) { return text::Utf8ToAnsi(native); }

std::string JoinNative(const std::string& dir, const std::string& name) {
  // A "." folder gives the bare name, so "./x" is never built. This matches ParentOf, which
  // returns ".".
  if (dir.empty() || dir == ".") return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string WithoutTrailingSeparator(const std::string& native) {
  std::string trimmed = native;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  return trimmed;
}

std::string ParentOf(const std::string& native) {
  std::string trimmed = WithoutTrailingSeparator(native);
  size_t slash = trimmed.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/x" gives "/", and "a/b/" gives "a".
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

std::string LeafOf(const std::string& native) {
  std::string trimmed = WithoutTrailingSeparator(native);
  size_t slash = trimmed.find_last_of('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

bool FailErrno(int error, const std::string& native, bool directory) {
  bool parentMissing = false;
  if (error == ENOENT) {
    struct stat st {};
    // A missing parent folder turns ENOENT into a path-not-found code rather than file-not-found.
    parentMissing = stat(ParentOf(native).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
  }
  err::SetFromErrno(error, parentMissing, directory);
  return false;
}

bool Fail(DWORD code) {
  err::SetLastError(code);
  return false;
}

bool CheckWrite(const std::string& native) {
  if (env::WriteAllowed(native)) return true;
  return Fail(ERROR_ACCESS_DENIED);
}

bool LockedByAnotherOpen(const std::string& native) {
  int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  // Takes a non-blocking exclusive lock as a probe. Only EWOULDBLOCK counts as locked. A failed
  // open, including on a symbolic link because of O_NOFOLLOW, counts as unlocked.
  bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // also drops our probe lock
  return locked;
}

// Folders never count as read-only here.
bool IsReadOnly(const struct stat& st) { return S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR); }

}  // namespace plat::fs::detail

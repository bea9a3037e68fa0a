// Whole-file copies and rewrites. Both write a temporary file beside the target and rename it
// over the target, so the target is at every moment either the old file or the complete new one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// A new, empty temporary file in the target's folder.
int CreateSibling(const std::string& target, std::string& tempPath) {
  std::string leaf = detail::LeafOf(target);
  std::string name = leaf.size() <= 200 ? leaf + ".talvek-XXXXXX" : ".talvek-XXXXXX";
  std::string pattern = detail::JoinNative(detail::ParentOf(target), name);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = mkostemp(buffer.data(), O_CLOEXEC);
  tempPath = buffer.data();
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  if (err::FaultInjected("write")) {
    errno = ENOSPC;
    return false;
  }
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool CopyByReading(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, buffer.data(), static_cast<size_t>(got))) return false;
  }
}

// The kernel copies when it can (possibly sharing blocks); otherwise a read/write loop.
bool CopyData(int from, int to) {
  if (err::FaultInjected("write")) {
    errno = ENOSPC;
    return false;
  }
  for (;;) {
    ssize_t moved = copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (moved > 0) continue;
    if (moved == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
      return CopyByReading(from, to);
    return false;
  }
}

// Moves the finished temporary file to its place; without `replace`, an existing target wins.
bool Publish(const std::string& tempPath, const std::string& target, bool replace) {
  if (replace) return rename(tempPath.c_str(), target.c_str()) == 0;
  if (renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(tempPath.c_str(), target.c_str()) != 0) return false;  // file systems without it
  unlink(tempPath.c_str());
  return true;
}

// Checks the destination of a copy; false with the last error set when it may not be replaced.
bool DestinationReplaceable(const std::string& native, bool failIfExists) {
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return true;
  if (failIfExists) return detail::Fail(ERROR_FILE_EXISTS);
  if (S_ISDIR(st.st_mode) || detail::IsReadOnly(st)) return detail::Fail(ERROR_ACCESS_DENIED);
  if (detail::LockedByAnotherOpen(native)) return detail::Fail(ERROR_SHARING_VIOLATION);
  return true;
}

// Opens the source of a copy for reading, denying writers as the old platform's copy does.
int OpenSource(const std::string& native, struct stat& st) {
  if (err::FaultInjected("open-read")) {
    detail::Fail(ERROR_ACCESS_DENIED);
    return -1;
  }
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    detail::FailErrno(errno, native);
    return -1;
  }
  DWORD failure = ERROR_SUCCESS;
  if (fstat(fd, &st) != 0)
    failure = err::FromErrno(errno);
  else if (S_ISDIR(st.st_mode))
    failure = ERROR_ACCESS_DENIED;
  else if (flock(fd, LOCK_SH | LOCK_NB) != 0)
    failure = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : err::FromErrno(errno);
  if (failure != ERROR_SUCCESS) {
    close(fd);
    detail::Fail(failure);
    return -1;
  }
  return fd;
}

// Gives the copy the source's permissions, times and hidden/system bits, then makes it durable.
bool FinishCopy(int to, const std::string& tempPath, const std::string& source,
                const struct stat& st) {
  timespec times[2] = {st.st_atim, st.st_mtim};
  return fchmod(to, st.st_mode & 07777) == 0 && futimens(to, times) == 0 &&
         detail::SetDosBits(tempPath, detail::DosBits(source)) && fdatasync(to) == 0;
}

}  // namespace

bool CopyFile(std::string_view source, std::string_view destination, bool failIfExists) {
  std::string from, to;
  if (!detail::ResolveNative(source, from) || !detail::ResolveNative(destination, to)) return false;
  to = detail::WithoutTrailingSeparator(to);
  if (!detail::CheckWrite(to)) return false;
  struct stat st {};
  int in = OpenSource(from, st);
  if (in < 0) return false;
  if (!DestinationReplaceable(to, failIfExists)) {
    close(in);
    return false;
  }
  if (err::FaultInjected("open-write")) {
    close(in);
    return detail::Fail(ERROR_ACCESS_DENIED);
  }
  std::string tempPath;
  int out = CreateSibling(to, tempPath);
  if (out < 0) {
    close(in);
    return detail::FailErrno(errno, to);
  }
  bool ok = CopyData(in, out) && FinishCopy(out, tempPath, from, st);
  int error = errno;
  close(in);
  close(out);
  if (ok && !Publish(tempPath, to, !failIfExists)) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(tempPath.c_str());
    return detail::FailErrno(error, to);
  }
  detail::ForgetListing(detail::ParentOf(to));
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

namespace detail {

bool WriteFileAtomically(const std::string& native, std::string_view content, mode_t mode) {
  if (!CheckWrite(native)) return false;
  if (err::FaultInjected("open-write")) return Fail(ERROR_ACCESS_DENIED);
  std::string tempPath;
  int fd = CreateSibling(native, tempPath);
  if (fd < 0) return FailErrno(errno, native);
  bool ok = WriteAll(fd, content.data(), content.size()) && fchmod(fd, mode & 07777) == 0 &&
            fdatasync(fd) == 0;
  int error = errno;
  close(fd);
  if (ok && rename(tempPath.c_str(), native.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(tempPath.c_str());
    return FailErrno(error, native);
  }
  ForgetListing(ParentOf(native));
  return true;
}

}  // namespace detail
}  // namespace plat::fs

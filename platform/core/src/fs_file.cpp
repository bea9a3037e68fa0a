// An open file: a descriptor, a share lock, and a position of its own (all I/O by pread and
// pwrite), so duplicated handles move independently.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// Each read or write call moves at most this many bytes, and the loops send the rest.
constexpr size_t kMaxTransfer = 0x7FFFF000;  // the most one read or write call moves on Linux

// Every disposition except OpenExisting may create the file, so such opens count as writing.
bool Creates(Disposition disposition) {
  return disposition != Disposition::OpenExisting;
}

int AccessFlags(const OpenMode& mode, bool writing) {
  int flags = O_CLOEXEC | O_NOCTTY;
  if (writing)
    flags |= mode.read ? O_RDWR : O_WRONLY;
  else
    flags |= O_RDONLY;
  if (mode.append) flags |= O_APPEND;
  if (mode.noFollow) flags |= O_NOFOLLOW;
  return flags;
}

// Opens by disposition; `existed` tells whether the file was there before.
int OpenByDisposition(const std::string& native, const OpenMode& mode, int flags, bool& existed) {
  existed = true;
  switch (mode.disposition) {
    case Disposition::OpenExisting:
    case Disposition::TruncateExisting:
      return open(native.c_str(), flags);
    case Disposition::CreateNew:
      existed = false;
      return open(native.c_str(), flags | O_CREAT | O_EXCL, mode.permissions);
    case Disposition::CreateAlways:
    case Disposition::OpenAlways: {
      // Trying with O_EXCL first tells whether the file existed. On EEXIST the file is opened
      // again without creating it, and existed stays true.
      int fd = open(native.c_str(), flags | O_CREAT | O_EXCL, mode.permissions);
      if (fd >= 0 || errno != EEXIST) {
        existed = false;
        return fd;
      }
      return open(native.c_str(), flags);
    }
  }
  return -1;
}

// Readers that deny writing share; anything that writes while denying, or denies reading,
// excludes every other locked open.
int LockOperation(Share share, bool writing) {
  // Two DenyWrite readers both take shared locks and coexist, while a DenyWrite writer needs an
  // exclusive lock and is refused while either is open. DenyNone takes no lock at all.
  switch (share) {
    case Share::DenyNone: return 0;
    case Share::DenyWrite: return writing ? LOCK_EX : LOCK_SH;
    case Share::DenyRead:
    case Share::Exclusive: return LOCK_EX;
  }
  return 0;
}

bool CloseAndFail(int fd, DWORD code) {
  close(fd);
  return detail::Fail(code);
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // This object's own file is closed first. The moved-from object is left with no descriptor and
    // position 0.
    Close();
    fd_ = other.fd_;
    position_ = other.position_;
    append_ = other.append_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
    other.position_ = 0;
  }
  return *this;
}

bool File::Open(std::string_view path, const OpenMode& mode) {
  Close();
  std::string native;
  if (!detail::ResolveNative(path, native)) return false;
  const bool writing = mode.write || mode.append || Creates(mode.disposition);
  if (writing && !detail::CheckWrite(native)) return false;
  if (err::FaultInjected(writing ? "open-write" : "open-read")) return detail::Fail(ERROR_ACCESS_DENIED);
  bool existed = true;
  int fd = OpenByDisposition(native, mode, AccessFlags(mode, writing), existed);
  if (fd < 0) return detail::FailErrno(errno, native);
  struct stat st {};
  if (fstat(fd, &st) != 0) return CloseAndFail(fd, err::SetFromErrno(errno));
  if (S_ISDIR(st.st_mode)) return CloseAndFail(fd, ERROR_ACCESS_DENIED);
  // The read-only test applies only to files that already existed, so a file just created with
  // read-only permissions still opens for writing.
  if (writing && existed && detail::IsReadOnly(st)) return CloseAndFail(fd, ERROR_ACCESS_DENIED);
  int lock = LockOperation(mode.share, writing);
  if (lock != 0 && flock(fd, lock | LOCK_NB) != 0)
    return CloseAndFail(fd, errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : err::FromErrno(errno));
  // Truncation waits until the lock has succeeded, so an open refused for sharing leaves the old
  // content intact.
  bool truncate = existed && (mode.disposition == Disposition::CreateAlways ||
                              mode.disposition == Disposition::TruncateExisting);
  if (truncate && ftruncate(fd, 0) != 0) return CloseAndFail(fd, err::FromErrno(errno));
  // Creating a file changes its folder, so the cached listing of the parent is dropped.
  if (!existed) detail::ForgetListing(detail::ParentOf(native));
  fd_ = fd;
  position_ = 0;
  append_ = mode.append;
  path_ = detail::FromNativeLossy(native);
  bool reopened = existed && (mode.disposition == Disposition::CreateAlways ||
                              mode.disposition == Disposition::OpenAlways);
  // An always-disposition that found the file already there still succeeds, but reports
  // ERROR_ALREADY_EXISTS as the last error.
  err::SetLastError(reopened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return true;
}

void File::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  position_ = 0;
  append_ = false;
  path_.clear();
}

bool File::Read(void* buffer, DWORD bytes, DWORD& done) {
  done = 0;
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  char* out = static_cast<char*>(buffer);
  // Reading stops early at the end of the file and still returns true. done is then smaller than
  // bytes, and 0 when the position is already at or past the end.
  while (done < bytes) {
    size_t chunk = std::min<size_t>(bytes - done, kMaxTransfer);
    ssize_t got = pread(fd_, out + done, chunk, static_cast<off_t>(position_));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // EISDIR is reported as access denied.
      err::SetFromErrno(errno == EISDIR ? EACCES : errno);
      return false;
    }
    if (got == 0) break;
    done += static_cast<DWORD>(got);
    position_ += static_cast<uint64_t>(got);
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::Write(const void* data, DWORD bytes, DWORD& done) {
  done = 0;
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  if (err::FaultInjected("write")) return detail::Fail(ERROR_DISK_FULL);
  const char* in = static_cast<const char*>(data);
  while (done < bytes) {
    size_t chunk = std::min<size_t>(bytes - done, kMaxTransfer);
    // In append mode, write on the O_APPEND descriptor lands at the end, and the position is read
    // back with lseek afterwards. Otherwise pwrite uses this handle's own position, so duplicated
    // handles do not move each other.
    ssize_t put = append_ ? write(fd_, in + done, chunk)
                          : pwrite(fd_, in + done, chunk, static_cast<off_t>(position_));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // EBADF, which a handle opened without write access gets, is reported as access denied.
      err::SetFromErrno(errno == EBADF ? EACCES : errno);
      return false;
    }
    done += static_cast<DWORD>(put);
    position_ = append_ ? static_cast<uint64_t>(lseek(fd_, 0, SEEK_CUR))
                        : position_ + static_cast<uint64_t>(put);
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::Seek(int64_t distance, Origin origin, uint64_t* position) {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  int64_t base = 0;
  if (origin == Origin::Current) base = static_cast<int64_t>(position_);
  if (origin == Origin::End) {
    uint64_t length = 0;
    if (!Length(length)) return false;
    base = static_cast<int64_t>(length);
  }
  // With a base of 10, a distance of -11 fails with ERROR_NEGATIVE_SEEK and leaves the position
  // unchanged. Positions past the end of the file are accepted.
  if ((distance < 0 && base + distance < 0) || (distance > 0 && base > INT64_MAX - distance))
    return detail::Fail(ERROR_NEGATIVE_SEEK);
  position_ = static_cast<uint64_t>(base + distance);
  if (position) *position = position_;
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::Length(uint64_t& length) const {
  length = 0;
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    err::SetFromErrno(errno);
    return false;
  }
  length = static_cast<uint64_t>(st.st_size);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::SetEndOfFile() {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  // The file is cut or extended to this handle's current position.
  if (ftruncate(fd_, static_cast<off_t>(position_)) != 0) {
    // A handle opened without write access.
    err::SetFromErrno(errno == EINVAL || errno == EBADF ? EACCES : errno);
    return false;
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::Flush() {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  // EINVAL from fdatasync, given for files that cannot be synced, is treated as success.
  if (fdatasync(fd_) != 0 && errno != EINVAL) {
    err::SetFromErrno(errno);
    return false;
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::Duplicate(File& copy) const {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  // The new descriptor shares the open file and its flock lock, while the copy keeps a position of
  // its own.
  int fd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    err::SetFromErrno(errno);
    return false;
  }
  copy.Close();
  copy.fd_ = fd;
  copy.position_ = position_;
  copy.append_ = append_;
  copy.path_ = path_;
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::GetTimes(FileTimes& times) const {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  struct statx stx {};
  if (statx(fd_, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0) {
    err::SetFromErrno(errno);
    return false;
  }
  times.lastWrite = ToFileTime(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec);
  times.lastAccess = ToFileTime(stx.stx_atime.tv_sec, stx.stx_atime.tv_nsec);
  // When the file system gives no birth time, the creation time falls back to the last write time.
  times.creation = (stx.stx_mask & STATX_BTIME)
                       ? ToFileTime(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec)
                       : times.lastWrite;
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool File::SetTimes(const FILETIME* creation, const FILETIME* lastAccess,
                    const FILETIME* lastWrite) {
  if (fd_ < 0) return detail::Fail(ERROR_INVALID_HANDLE);
  // Changing times counts as a write, checked against the stored path in strict sandbox mode.
  if (!detail::CheckWrite(detail::ToNative(path_))) return false;
  timespec both[2] = {detail::ToTimespec(lastAccess), detail::ToTimespec(lastWrite)};
  if (futimens(fd_, both) != 0) {
    err::SetFromErrno(errno);
    return false;
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace plat::fs

// Attributes, times and size of a file. Read-only lives in the permission bits; hidden and
// system, which Linux has no place for, in one byte of an extended attribute.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// One byte in this extended attribute holds the hidden and system bits.
constexpr const char* kDosAttributeName = "user.talvek.dosattr";
// Only these two bits are stored; every other attribute comes from the mode.
constexpr DWORD kDosBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

FILETIME FromStatx(const struct statx_timestamp& ts) {
  return ToFileTime(ts.tv_sec, ts.tv_nsec);
}

// Both names are checked, since a platform may give them different values.
bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

namespace detail {

DWORD DosBits(const std::string& native) {
  unsigned char value = 0;
  // A value that is not exactly one byte long counts as absent. A longer value fails with ERANGE.
  if (getxattr(native.c_str(), kDosAttributeName, &value, 1) != 1) return 0;
  return value & kDosBits;
}

// Clearing both bits removes the attribute rather than storing a zero byte. An attribute that is
// already absent (ENODATA) counts as success.
bool SetDosBits(const std::string& native, DWORD bits) {
  unsigned char value = static_cast<unsigned char>(bits & kDosBits);
  if (value != 0) {
    if (setxattr(native.c_str(), kDosAttributeName, &value, 1, 0) == 0) return true;
    return Unsupported(errno);  // no extended attributes here: the bits are dropped
  }
  if (removexattr(native.c_str(), kDosAttributeName) == 0) return true;
  return errno == ENODATA || Unsupported(errno);
}

bool StatNative(const std::string& native, FileInfo& info) {
  struct statx stx {};
  // Not every file system supplies a birth time; stx_mask shows whether one came back.
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  if (statx(AT_FDCWD, native.c_str(), AT_STATX_SYNC_AS_STAT, mask, &stx) != 0) {
    int error = errno;
    // A dangling symbolic link is still an entry of its folder: describe the link.
    if (error != ENOENT ||
        statx(AT_FDCWD, native.c_str(), AT_SYMLINK_NOFOLLOW, mask, &stx) != 0) {
      // Restores errno from the first call, since callers report it through FailErrno.
      errno = error;
      return false;
    }
  }
  DWORD attributes = 0;
  if (S_ISDIR(stx.stx_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(stx.stx_mode)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
  // Only the owner's write bit is checked. Unlike IsReadOnly, folders can get this bit too.
  if (!(stx.stx_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  attributes |= DosBits(native);
  // NORMAL appears only when no bit is set. A folder or regular file always has one, so for
  // example a writable FIFO is the case that ends up here.
  info.attributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  info.lastWrite = FromStatx(stx.stx_mtime);
  info.lastAccess = FromStatx(stx.stx_atime);
  // Without a birth time, creation repeats the last-write time.
  info.creation = (stx.stx_mask & STATX_BTIME) ? FromStatx(stx.stx_btime) : info.lastWrite;
  // Folders report size 0 whatever the file system says.
  info.size = S_ISDIR(stx.stx_mode) ? 0 : stx.stx_size;
  info.name = FromNativeLossy(LeafOf(native));
  return true;
}

}  // namespace detail

bool GetFileInfo(std::string_view path, FileInfo& info) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return false;
  if (!detail::StatNative(native, info)) return detail::FailErrno(errno, native);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

DWORD GetAttributes(std::string_view path) {
  FileInfo info;
  return GetFileInfo(path, info) ? info.attributes : INVALID_FILE_ATTRIBUTES;
}

bool SetAttributes(std::string_view path, DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return detail::Fail(ERROR_INVALID_PARAMETER);
  std::string native;
  if (!detail::ResolveNative(path, native) || !detail::CheckWrite(native)) return false;
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) return detail::FailErrno(errno, native);
  // Keeps the permission, set-id and sticky bits and drops the file type.
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears all three write bits, but clearing it restores only the owner's: 0664
  // becomes 0444 and then 0644.
  mode_t wanted = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
  if (wanted != mode && chmod(native.c_str(), wanted) != 0)
    return detail::FailErrno(errno, native);
  // If storing the hidden and system bits fails, the mode change above has already been applied.
  if (!detail::SetDosBits(native, attributes)) return detail::FailErrno(errno, native);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool MakeExecutable(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native) || !detail::CheckWrite(native)) return false;
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) return detail::FailErrno(errno, native);
  mode_t mode = st.st_mode & 07777;
  // Shifting the read bits right by two lands them on the execute bits: 0640 becomes 0750.
  mode_t wanted = mode | ((mode & 0444) >> 2);  // execute wherever reading is allowed
  if (wanted != mode && chmod(native.c_str(), wanted) != 0)
    return detail::FailErrno(errno, native);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

}  // namespace plat::fs

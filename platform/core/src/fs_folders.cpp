/*
 * Creates, removes and switches folders on disk and turns errno into last-error codes. Each
 * successful create or remove drops the parent's cached listing, so case-insensitive resolution
 * sees the change. CreateDirectoryTree makes a path one prefix at a time, and the two fixed
 * folders are created on demand under the state root.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "fs_internal.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"

namespace plat::fs {
namespace {

// mkdir with the write check and the fault point; errno-style result.
bool MakeOne(const std::string& native) {
  if (!detail::CheckWrite(native)) return false;
  // When the "mkdir" fault is injected, the call fails as access denied before the disk is
  // touched, and only after the write check has passed.
  if (err::FaultInjected("mkdir")) return detail::Fail(ERROR_ACCESS_DENIED);
  if (mkdir(native.c_str(), 0755) != 0) return detail::FailErrno(errno, native, true);
  // The parent's listing changed, so its cached copy must not answer the next lookup.
  detail::ForgetListing(detail::ParentOf(native));
  return true;
}

bool IsFolder(const std::string& native) {
  struct stat st {};
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string EnsureFolder(const std::string& native) {
  // mkdir errors are ignored; a folder that could not be made shows up only when it is first used.
  mkdir(native.c_str(), 0755);  // an existing folder is fine; a failure shows on first use
  return native;
}

}  // namespace

bool CreateDirectory(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native) || !MakeOne(native)) return false;
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool CreateDirectoryTree(std::string_view path,
                         const std::function<void(const std::string&)>& created) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return false;
  native = detail::WithoutTrailingSeparator(native);
  // Prefixes start after a leading "/": "/a/b" tries "/a" and then "/a/b". In "a//b" the prefix
  // "a/" is skipped by the check below.
  size_t pos = native[0] == '/' ? 1 : 0;
  // The `<=` lets the whole path be the last prefix. Setting pos to size + 1 then ends the loop.
  while (pos <= native.size()) {
    size_t end = native.find('/', pos);
    if (end == std::string::npos) end = native.size();
    std::string prefix = native.substr(0, end);
    pos = end + 1;
    if (prefix.empty() || prefix.back() == '/' || IsFolder(prefix)) continue;
    if (!MakeOne(prefix)) {
      // Another process made the folder between the IsFolder check and mkdir, which is fine.
      if (err::GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(prefix)) continue;  // a race
      // A file that sits where a folder is needed is reported as a missing path.
      if (err::GetLastError() == ERROR_ALREADY_EXISTS) detail::Fail(ERROR_PATH_NOT_FOUND);
      return false;
    }
    // Called only for folders this call created, from outermost to innermost.
    if (created) created(detail::FromNativeLossy(prefix));
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool RemoveDirectory(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native) || !detail::CheckWrite(native)) return false;
  if (rmdir(native.c_str()) != 0) {
    // Some systems report a non-empty folder as EEXIST; both cases map to the ENOTEMPTY code.
    int error = errno == EEXIST ? ENOTEMPTY : errno;
    return detail::FailErrno(error, native);
  }
  detail::ForgetListing(detail::ParentOf(native));
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

bool SetCurrentDirectory(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return false;
  if (chdir(native.c_str()) != 0) return detail::FailErrno(errno, native);
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

std::string GetCurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Doubles from 4096 up to 2 MiB. A failure at 2 MiB, which exceeds 1 << 20, gives up with an
    // empty string.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      err::SetFromErrno(errno);
      return std::string();
    }
    buffer.resize(buffer.size() * 2);
  }
  err::SetLastError(ERROR_SUCCESS);
  return detail::FromNativeLossy(buffer.data());
}

std::string WindowsDirectory() {
  return detail::FromNativeLossy(EnsureFolder(env::RootPath(env::Root::State) + "/windows"));
}

std::string SystemDirectory() {
  // mkdir is not recursive, so the parent folder must be made first.
  WindowsDirectory();
  return detail::FromNativeLossy(EnsureFolder(env::RootPath(env::Root::State) + "/windows/system"));
}

}  // namespace plat::fs

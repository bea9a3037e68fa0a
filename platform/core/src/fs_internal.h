#pragma once
// Helpers shared by the fs_*.cpp units. "Native" strings are what the OS gets: UTF-8 with "/"
// separators; the public interface speaks CP1250.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "talvek/plat/fs.h"

namespace plat::fs::detail {

// CP1250 path -> native path ("\" becomes "/"). No resolution.
std::string ToNative(std::string_view ansi);
// Native name -> CP1250; false when the name has characters CP1250 cannot hold.
bool FromNative(std::string_view native, std::string& ansi);
// The same, with such characters as "?" (for paths handed back where a best effort is enough).
std::string FromNativeLossy(std::string_view native);

// The resolved native form of a CP1250 path (Resolve). False with the last error set.
bool ResolveNative(std::string_view path, std::string& native);
// Forgets the cached listing of a folder after we changed it.
void ForgetListing(const std::string& nativeDir);

std::string JoinNative(const std::string& dir, const std::string& name);
// The folder part of a native path ("." for a bare name, "/" for "/x"); trailing "/" ignored.
std::string ParentOf(const std::string& native);
// The last component of a native path; trailing "/" ignored.
std::string LeafOf(const std::string& native);
std::string WithoutTrailingSeparator(const std::string& native);

// Sets the last error from errno for an operation on `native` (ENOENT becomes 3 when the
// parent folder is missing) and returns false.
bool FailErrno(int error, const std::string& native, bool directory = false);
// Sets the last error to `code` and returns false.
bool Fail(DWORD code);
// plat::env::WriteAllowed; false with ERROR_ACCESS_DENIED when refused.
bool CheckWrite(const std::string& native);

// True when another open holds a share lock on the file, so it may not be replaced, renamed or
// deleted (the old platform refuses those while the file is open without delete sharing).
bool LockedByAnotherOpen(const std::string& native);
// True when `st` is a regular file without the owner's write permission (the read-only bit).
bool IsReadOnly(const struct stat& st);

// Hidden and system bits of the extended attribute (0 when absent or unsupported).
DWORD DosBits(const std::string& native);
// Stores the hidden and system bits; false only on a real failure (errno set).
bool SetDosBits(const std::string& native, DWORD bits);

// Attributes, times and size of a native path; symbolic links are followed, dangling ones
// described themselves. False with errno set.
bool StatNative(const std::string& native, FileInfo& info);
// Null gives UTIME_OMIT ("leave unchanged").
struct timespec ToTimespec(const FILETIME* time);

// Writes `content` to a new file beside `native` and renames it over `native`, with `mode` as
// its permissions. False with the last error set; the temporary file never stays behind.
bool WriteFileAtomically(const std::string& native, std::string_view content, mode_t mode);

}  // namespace plat::fs::detail

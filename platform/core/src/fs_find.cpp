// Folder enumeration with the old platform's wildcards, in an order that does not depend on the
// file system: names sorted by their case-folded form.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "fs_internal.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/text.h"

namespace plat::fs {
namespace {

// Compares device and inode with those of "/" rather than the text, so any spelling that reaches
// the root (for example "//" or "/x/..") counts as root; if either stat fails, the folder does not
// count as root.
bool IsRootFolder(const std::string& native) {
  struct stat folder {}, root {};
  return stat(native.c_str(), &folder) == 0 && stat("/", &root) == 0 &&
         folder.st_dev == root.st_dev && folder.st_ino == root.st_ino;
}

// Adds "." and ".." ahead of the sorted names, because Find calls this before MatchingNames.
// Nothing is added in the root folder. Each entry gets the attributes of the folder it reaches,
// and its name is set to the dots themselves.
void AddDotEntries(const std::string& dir, std::string_view pattern, std::vector<FileInfo>& found) {
  if (IsRootFolder(dir)) return;
  for (const char* dots : {".", ".."}) {
    FileInfo info;
    if (WildcardMatch(pattern, dots) && detail::StatNative(detail::JoinNative(dir, dots), info)) {
      info.name = dots;
      found.push_back(info);
    }
  }
}

// Names of `dir` that match the pattern, sorted; names CP1250 cannot spell are left out.
bool MatchingNames(const std::string& dir, std::string_view pattern,
                   std::vector<std::pair<std::string, std::string>>& names) {
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return false;
  while (dirent* item = readdir(handle)) {
    std::string native = item->d_name;
    // The dots are left to AddDotEntries, so they appear once, first, and never in the root.
    if (native == "." || native == "..") continue;
    std::string ansi;
    // FromNative fails when the name does not survive a round trip through CP1250, so it could
    // never be passed back in by name.
    if (!detail::FromNative(native, ansi)) {
      sys::DebugOutput(("skipped a file name with characters outside CP1250: " +
                        detail::JoinNative(dir, native) + "\n").c_str());
      continue;
    }
    // The pair is (folded, native), so std::sort orders by folded name and falls back to the
    // on-disk bytes for names that fold alike, such as "Readme" and "README".
    if (WildcardMatch(pattern, ansi)) names.emplace_back(text::Fold(ansi), native);
  }
  closedir(handle);
  std::sort(names.begin(), names.end());
  return true;
}

// Without wildcards, case-insensitive resolution finds the one name: "FOO.TXT" reaches "foo.txt".
// A name that is absent still returns true with nothing added, and Finder::First turns the empty
// list into ERROR_FILE_NOT_FOUND.
bool FindLiteral(std::string_view dir, std::string_view name, std::vector<FileInfo>& found) {
  std::string native;
  if (!detail::ResolveNative(std::string(dir) + "/" + std::string(name), native)) return false;
  FileInfo info;
  if (detail::StatNative(native, info)) found.push_back(info);
  return true;
}

}  // namespace

// Clears `found` and refills it from scratch. An empty pattern gives an empty list with success. A
// `dir` that is missing or is a file gives ERROR_PATH_NOT_FOUND.
bool Find(std::string_view dir, std::string_view pattern, std::vector<FileInfo>& found) {
  found.clear();
  if (dir.empty()) dir = ".";
  std::string native;
  if (!detail::ResolveNative(dir, native)) return false;
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return detail::Fail(ERROR_PATH_NOT_FOUND);
  if (HasWildcards(pattern)) {
    AddDotEntries(native, pattern, found);
    std::vector<std::pair<std::string, std::string>> names;
    // errno still holds the opendir error, because MatchingNames returns right after that call
    // fails.
    if (!MatchingNames(native, pattern, names)) return detail::FailErrno(errno, native);
    for (const auto& [folded, name] : names) {
      FileInfo info;
      // A name that vanished between the listing and this stat is dropped without an error.
      if (detail::StatNative(detail::JoinNative(native, name), info)) found.push_back(info);
    }
  } else if (!pattern.empty() && !FindLiteral(dir, pattern, found)) {
    return false;
  }
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

// Splits at the last "/" or "\\". "a\\b*.txt" gives "a" and "b*.txt", "/x*" keeps "/" as the
// folder, and a bare pattern searches ".". All matches are taken at once, so later changes on disk
// never show up in Next.
bool Finder::First(std::string_view pathPattern, FileInfo& info) {
  Close();
  size_t split = pathPattern.find_last_of("/\\");
  std::string_view dir = split == std::string_view::npos ? std::string_view(".")
                         : split == 0                    ? pathPattern.substr(0, 1)
                                                         : pathPattern.substr(0, split);
  std::string_view pattern =
      split == std::string_view::npos ? pathPattern : pathPattern.substr(split + 1);
  // Wildcards may appear only in the last component.
  if (HasWildcards(dir)) return detail::Fail(ERROR_INVALID_NAME);
  if (!Find(dir, pattern, entries_)) return false;
  if (entries_.empty()) return detail::Fail(ERROR_FILE_NOT_FOUND);
  return Next(info);
}

bool Finder::Next(FileInfo& info) {
  // Keeps answering ERROR_NO_MORE_FILES once the list is used up.
  if (next_ >= entries_.size()) return detail::Fail(ERROR_NO_MORE_FILES);
  info = entries_[next_++];
  err::SetLastError(ERROR_SUCCESS);
  return true;
}

// Called by First, so one Finder can be reused for a new search.
void Finder::Close() {
  entries_.clear();
  next_ = 0;
}

bool Exists(std::string_view path) {
  // A lone "/" keeps its separator. "dir/" becomes "dir", so the leaf is "dir" rather than empty.
  if (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  if (path.empty()) return false;
  size_t split = path.find_last_of("/\\");
  std::string_view leaf = split == std::string_view::npos ? path : path.substr(split + 1);
  if (HasWildcards(leaf)) {
    Finder finder;
    FileInfo info;
    return finder.First(path, info);
  }
  FileInfo info;
  return GetFileInfo(path, info);
}

// StatNative follows links, so a link to a folder counts as a folder and a dangling one does not.
bool IsDirectory(std::string_view path) {
  FileInfo info;
  return GetFileInfo(path, info) && info.IsDirectory();
}

}  // namespace plat::fs

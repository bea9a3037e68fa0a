// Case-insensitive name resolution. Names reach the OS from data and code in any case, so a
// component that does not exist as spelled is looked up among its folder's entries by folded
// name. Listings are cached per folder and trusted while the folder's identity and change time
// stay the same.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "fs_internal.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/text.h"

namespace plat::fs::detail {
namespace {

struct Entry {
  std::string folded;  // CP1250, case-folded
  std::string native;  // the name on disk
};

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  std::vector<Entry> entries;  // sorted by (folded, native)
};

constexpr size_t kMaxCachedListings = 128;

std::mutex g_cacheMutex;
// Never destroyed: the engine still opens files (its log) while the process unloads.
std::map<std::string, Listing>& Cache() {
  static auto* cache = new std::map<std::string, Listing>;
  return *cache;
}

bool SameStamp(const Listing& listing, const struct stat& st) {
  return listing.device == st.st_dev && listing.inode == st.st_ino &&
         listing.changed.tv_sec == st.st_mtim.tv_sec &&
         listing.changed.tv_nsec == st.st_mtim.tv_nsec;
}

bool ReadListing(const std::string& dir, const struct stat& st, Listing& listing) {
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return false;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.changed = st.st_mtim;
  listing.entries.clear();
  while (dirent* item = readdir(handle)) {
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    std::string ansi;
    if (!FromNative(name, ansi)) continue;  // not addressable by a CP1250 name
    listing.entries.push_back(Entry{text::Fold(ansi), name});
  }
  closedir(handle);
  std::sort(listing.entries.begin(), listing.entries.end(), [](const Entry& a, const Entry& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.native < b.native;
  });
  return true;
}

// The on-disk name in `dir` equal to `folded`, first in byte order; empty when none.
std::string FindFolded(const std::string& dir, const std::string& folded) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
  std::lock_guard<std::mutex> guard(g_cacheMutex);
  auto cached = Cache().find(dir);
  if (cached == Cache().end() || !SameStamp(cached->second, st)) {
    if (Cache().size() >= kMaxCachedListings) Cache().clear();
    Listing fresh;
    if (!ReadListing(dir, st, fresh)) return std::string();
    cached = Cache().insert_or_assign(dir, std::move(fresh)).first;
  }
  const std::vector<Entry>& entries = cached->second.entries;
  auto found = std::lower_bound(entries.begin(), entries.end(), folded,
                                [](const Entry& e, const std::string& key) { return e.folded < key; });
  if (found == entries.end() || found->folded != folded) return std::string();
  return found->native;
}

struct Component {
  std::string ansi;
  std::string native;
};

std::vector<Component> SplitComponents(std::string_view path) {
  std::vector<Component> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > start) {
      std::string ansi(path.substr(start, end - start));
      parts.push_back(Component{ansi, text::AnsiToUtf8(ansi)});
    }
    start = end + 1;
  }
  return parts;
}

std::string Append(const std::string& path, const std::string& name) {
  if (path.empty()) return name;
  if (path.back() == '/') return path + name;
  return path + "/" + name;
}

}  // namespace

void ForgetListing(const std::string& nativeDir) {
  std::lock_guard<std::mutex> guard(g_cacheMutex);
  Cache().erase(nativeDir);
}

bool ResolveNative(std::string_view path, std::string& native) {
  if (path.empty() || HasDriveLetter(path)) return Fail(ERROR_PATH_NOT_FOUND);
  const std::vector<Component> parts = SplitComponents(path);
  const std::string root = IsSeparator(path.front()) ? "/" : "";
  std::string result = root;
  for (const Component& part : parts) result = Append(result, part.native);
  struct stat st {};
  if (lstat(result.empty() ? "." : result.c_str(), &st) != 0) {
    // Not there as spelled: walk it, matching each component without regard to case.
    result = root;
    bool missing = false;  // once a component is missing, the rest cannot exist either
    for (const Component& part : parts) {
      std::string candidate = Append(result, part.native);
      bool dots = part.native == "." || part.native == "..";
      if (!missing && !dots && lstat(candidate.c_str(), &st) != 0) {
        std::string onDisk = FindFolded(result.empty() ? "." : result, text::Fold(part.ansi));
        missing = onDisk.empty();
        if (!missing) candidate = Append(result, onDisk);
      }
      result = candidate;
    }
  }
  if (result.empty()) result.push_back('.');
  if (IsSeparator(path.back()) && result.back() != '/') result += '/';
  native = result;
  return true;
}

}  // namespace plat::fs::detail

namespace plat::fs {

std::string Resolve(std::string_view path) {
  std::string native;
  if (!detail::ResolveNative(path, native)) return std::string();
  err::SetLastError(ERROR_SUCCESS);
  return detail::FromNativeLossy(native);
}

}  // namespace plat::fs

// Whether a path lies inside a folder, judged where both really are on disk.
#include <climits>
#include <cstdlib>
#include <vector>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"

namespace plat::fs {
namespace {

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : path) {
    if (IsSeparator(ch)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The real place of a path's folder (symbolic links followed as far as the folders exist) with
// the path's last component appended unfollowed.
std::string RealPlace(const std::string& path) {
  std::string resolved = Resolve(plat::env::AbsolutePath(path));
  if (resolved.empty()) return {};
  std::vector<std::string> parts = Components(resolved);
  if (parts.empty()) return "/";
  std::string leaf = parts.back();
  parts.pop_back();
  // The longest existing folder prefix, made real; the rest appended as written.
  for (size_t keep = parts.size() + 1; keep-- > 0;) {
    std::string prefix = "/";
    for (size_t i = 0; i < keep; ++i) prefix += parts[i] + (i + 1 < keep ? "/" : "");
    char real[PATH_MAX];
    if (realpath(plat::text::AnsiToUtf8(prefix).c_str(), real) == nullptr) continue;
    std::string result = plat::text::Utf8ToAnsi(real);
    for (size_t i = keep; i < parts.size(); ++i) result += (result == "/" ? "" : "/") + parts[i];
    return result + (result == "/" ? "" : "/") + leaf;
  }
  return {};
}

// The real place of a folder, all of it followed.
std::string RealFolder(const std::string& folder) {
  std::string place = RealPlace(folder);
  char real[PATH_MAX];
  if (!place.empty() && realpath(plat::text::AnsiToUtf8(place).c_str(), real) != nullptr)
    return plat::text::Utf8ToAnsi(real);
  return place;
}

int Compare(const std::string& folder, const std::string& path) {
  if (HasParentComponent(path)) return -1;
  std::string base = RealFolder(folder);
  std::string place = RealPlace(path);
  if (base.empty() || place.empty()) return -1;
  if (place == base) return 0;
  std::string prefix = base == "/" ? base : base + "/";
  return place.compare(0, prefix.size(), prefix) == 0 ? 1 : -1;
}

}  // namespace

bool HasParentComponent(std::string_view path) {
  for (const std::string& part : Components(path))
    if (part == "..") return true;
  return false;
}


bool IsInsideFolder(const std::string& folder, const std::string& path) {
  return Compare(folder, path) >= 0;
}

bool IsStrictlyInsideFolder(const std::string& folder, const std::string& path) {
  return Compare(folder, path) > 0;
}

}  // namespace plat::fs

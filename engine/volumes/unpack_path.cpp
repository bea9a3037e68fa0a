/*
 * Works out where a stored entry path is unpacked to, refusing any path that could leave the
 * destination folder. UnpackTarget first refuses empty, absolute and drive paths. It then strips a
 * leading dot run, but only when a folder is given, and checks every component with
 * IsContainedPath. Only then does it join the path to the folder with a backslash.
 */
#include "unpack_path.h"

namespace talvek::vol {
namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

}  // namespace

std::string StripLeadingDots(const std::string& path) {
  size_t dots = 0;
  while (dots < path.size() && path[dots] == '.') ++dots;
  // A path of dots alone ("..") or dots not followed by a separator ("..x") comes back unchanged,
  // so IsContainedPath still sees and refuses a bare "..".
  if (dots == 0 || dots == path.size() || !IsSeparator(path[dots])) return path;
  size_t start = dots;
  while (start < path.size() && IsSeparator(path[start])) ++start;
  return path.substr(start);
}

bool IsContainedPath(const std::string& path) {
  if (path.empty() || IsSeparator(path[0]) || HasDrive(path)) return false;
  size_t start = 0;
  // Using start <= size lets the last component be examined even when no separator follows it; for
  // example "a\.." splits into "a" and ".." and is refused.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end - start == 2 && path.compare(start, 2, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool UnpackTarget(const std::string& sourcePath, const char* destFolder, std::string& target) {
  if (sourcePath.empty() || IsSeparator(sourcePath[0]) || HasDrive(sourcePath)) return false;
  std::string relative = destFolder ? StripLeadingDots(sourcePath) : sourcePath;
  if (!IsContainedPath(relative)) return false;
  target = std::string(destFolder ? destFolder : ".") + "\\" + relative;
  return true;
}

}  // namespace talvek::vol

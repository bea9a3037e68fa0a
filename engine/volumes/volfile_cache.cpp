// The cache folder of a vqeCVolFile: named files are read from and written to it instead.
#include <cstdio>
#include <string>

#include "talvek/core.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

struct PathParts {
  std::string drive, folder, file, extension;
};

// Splits like the system's path splitter: "X:", the folder up to its last separator, the file
// name, and the extension from the file's last dot.
PathParts Split(const std::string& path) {
  PathParts parts;
  size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    at = 2;
  }
  size_t lastSeparator = path.find_last_of("\\/");
  size_t fileStart = at;
  if (lastSeparator != std::string::npos && lastSeparator >= at) {
    parts.folder = path.substr(at, lastSeparator + 1 - at);
    fileStart = lastSeparator + 1;
  }
  std::string file = path.substr(fileStart);
  size_t dot = file.find_last_of('.');
  parts.file = dot == std::string::npos ? file : file.substr(0, dot);
  parts.extension = dot == std::string::npos ? std::string() : file.substr(dot);
  return parts;
}

// Removes a drive, or else a run of leading dots followed by a separator.
std::string StripName(const std::string& name) {
  if (name.size() >= 2 && name[1] == ':') return name.substr(2);
  size_t dots = 0;
  while (dots < name.size() && name[dots] == '.') ++dots;
  if (dots > 0 && dots < name.size() && IsSeparator(name[dots])) return name.substr(dots + 1);
  return name;
}

bool IsParentOrSelf(const std::string& part) { return part == "." || part == ".."; }

// A name that would lead out of the cache folder: a ".." among the folders kept below the cache
// folder, or a file part that is "." or ".." itself.
bool LeavesCacheFolder(const PathParts& wanted, bool keepsFolders) {
  if (IsParentOrSelf(wanted.file + wanted.extension)) return true;
  if (!keepsFolders) return false;
  size_t start = 0;
  while (start < wanted.folder.size()) {
    size_t end = wanted.folder.find_first_of("\\/", start);
    if (end == std::string::npos) end = wanted.folder.size();
    if (wanted.folder.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void vqeCVolFile::SetCachePath(const char* folder, BOOL createFolders) {
  if (folder == nullptr) {
    m_bCache = FALSE;
    m_bCreateCacheFolders = FALSE;
    m_szCachePath[0] = '\0';
    return;
  }
  std::string path = folder;
  if (!path.empty() && !IsSeparator(path.back())) path += '\\';
  std::snprintf(m_szCachePath, sizeof m_szCachePath, "%s", path.c_str());
  m_bCache = TRUE;
  m_bCreateCacheFolders = createFolders;
}

BOOL vqeCVolFile::CheckIfCached(const char* name, std::string* path, CFileStatus* findData) const {
  std::string given = name ? name : "";
  if (path) *path = given;
  if (!m_bCache) return FALSE;
  PathParts cache = Split(m_szCachePath);
  PathParts wanted = Split(StripName(given));
  if (LeavesCacheFolder(wanted, m_bCreateCacheFolders)) {
    vqeiReleaseWriteToLog("vqeCVolFile: \"%s\" would leave the cache folder; refused", given.c_str());
    if (path) path->clear();
    return FALSE;
  }
  std::string folder = m_bCreateCacheFolders ? cache.folder + wanted.folder : cache.folder;
  bool nameless = wanted.file.empty() && wanted.extension.empty();
  std::string cached = (cache.drive.empty() ? wanted.drive : cache.drive) + folder +
                       (nameless ? cache.file + cache.extension : wanted.file + wanted.extension);
  if (path) *path = cached;
  CFileStatus status;
  if (!CFile::GetStatus(cached.c_str(), status)) return FALSE;
  if (findData) *findData = status;
  return TRUE;
}

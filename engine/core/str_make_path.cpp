// Path assembly from the parts of other paths, with the old platform's splitter: a drive is a
// letter and a colon at the start, the folder runs to the last "\\" or "/", the extension starts
// at the last "." after it.
#include <cstring>
#include <string>

#include "talvek/core.h"
#include "talvek/strings.h"

namespace {

struct PathParts {
  std::string drive, folder, name, extension;
};

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

PathParts SplitPath(const char* path) {
  PathParts parts;
  if (path == nullptr) return parts;
  if (path[0] != '\0' && path[1] == ':') {
    parts.drive.assign(path, 2);
    path += 2;
  }
  const char* lastSeparator = nullptr;
  for (const char* p = path; *p; ++p)
    if (IsSeparator(*p)) lastSeparator = p;
  const char* file = path;
  if (lastSeparator != nullptr) {
    parts.folder.assign(path, lastSeparator + 1 - path);
    file = lastSeparator + 1;
  }
  const char* dot = std::strrchr(file, '.');
  if (dot == nullptr) {
    parts.name = file;
  } else {
    parts.name.assign(file, dot - file);
    parts.extension = dot;
  }
  return parts;
}

std::string MakePath(const PathParts& drive, const PathParts& folder, const PathParts& name,
                     const PathParts& extension) {
  std::string path;
  if (!drive.drive.empty()) {
    path += drive.drive[0];
    path += ':';
  }
  if (!folder.folder.empty()) {
    path += folder.folder;
    if (!IsSeparator(path.back())) path += '\\';
  }
  path += name.name;
  if (!extension.extension.empty()) {
    if (extension.extension[0] != '.') path += '.';
    path += extension.extension;
  }
  return path;
}

// Splits each source once, even when the same pointer is given for several parts.
class Sources {
 public:
  Sources(const char* const (&paths)[4]) {
    for (int i = 0; i < 4; ++i) {
      index_[i] = i;
      for (int j = 0; j < i; ++j)
        if (paths[j] == paths[i]) {
          index_[i] = index_[j];
          break;
        }
      if (index_[i] == i) parts_[i] = SplitPath(paths[i]);
    }
  }
  const PathParts& operator[](int i) const { return parts_[index_[i]]; }

 private:
  PathParts parts_[4];
  int index_[4];
};

}  // namespace

char* vqeStrMakePath(char* out, const char* drivePath, const char* folderPath,
                     const char* namePath, const char* extPath) {
  const char* const paths[4] = {drivePath, folderPath, namePath, extPath};
  Sources sources(paths);
  std::string path = MakePath(sources[0], sources[1], sources[2], sources[3]);
  if (out == nullptr) {
    out = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(path.size() + 1)));
    if (out == nullptr) return nullptr;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return out;
  }
  size_t length = path.size() < MAX_PATH - 1 ? path.size() : MAX_PATH - 1;
  std::memcpy(out, path.data(), length);
  out[length] = '\0';
  return out;
}

// Special folders, existence tests, free disk space and folder creation. Folders are created by
// accumulating the path, so the process's current folder never changes (a failure half-way
// cannot leave the program in a stray folder).
#include <cstring>
#include <string>
#include <vector>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/shell.h"
#include "talvek/strings.h"
#include "talvek/system.h"

namespace {

bool CopyOut(const std::string& text, char* buffer) {
  if (text.empty() || text.size() >= MAX_PATH) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// A string value of the local machine's "CurrentVersion" key, under MAX_PATH bytes.
bool CurrentVersionFolder(const char* name, char* buffer) {
  HKEY key = vqeRegOpen(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0);
  char value[MAX_PATH] = {};
  DWORD size = MAX_PATH - 1;
  bool read = key != nullptr && vqeRegGetString(key, name, value, &size);
  vqeRegClose(key);
  return read && CopyOut(value, buffer);
}

std::vector<std::string> FolderParts(const char* folder) {
  std::vector<std::string> parts(1);
  for (const char* p = folder; *p; ++p) {
    if (*p == '\\' || *p == '/') {
      if (!parts.back().empty()) parts.emplace_back();
    } else {
      parts.back() += *p;
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

std::string Join(const std::string& folder, const std::string& part) {
  return folder == "/" ? "/" + part : folder + "/" + part;
}

// Where the walk starts: the start folder, the root for a folder that begins with a separator,
// else the current folder. Empty when the start folder is not a folder.
std::string StartOfWalk(const char* folder, const char* startFolder) {
  std::string base = plat::fs::GetCurrentDirectory();
  if (startFolder != nullptr && *startFolder) {
    if (!plat::fs::IsDirectory(startFolder)) return {};
    base = plat::env::AbsolutePath(plat::fs::Resolve(startFolder));
  }
  if (folder[0] == '\\' || folder[0] == '/') base = "/";
  return base;
}

}  // namespace

int vqeFileExist(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  return plat::fs::Exists(path) ? 1 : 0;
}

int vqeGetSystemFolder(int id, char* buffer) {
  if (buffer == nullptr) return 0;
  switch (id) {
    case 1: return CopyOut(plat::env::RootPath(plat::env::Root::Temp) + "/", buffer);
    case 2: return CurrentVersionFolder("CommonFilesDir", buffer);
    case 3: return CurrentVersionFolder("ProgramFilesDir", buffer);
    default: {
      std::string folder;
      return plat::shell::SpecialFolder(id, folder) && CopyOut(folder, buffer);
    }
  }
}

DWORD vqeDiskFree(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  return plat::fs::DiskFree(path);
}

int vqeQuota(const char* path, DWORD bytes) {
  if (path == nullptr) return 0;
  return vqeDiskFree(path) >= bytes ? 1 : 0;
}

int vqeCreateDestinationFolder(const char* fullPath, vqeMkdirCallback callback, LPARAM user) {
  if (fullPath == nullptr) return 0;
  char drive[MAX_PATH], folder[MAX_PATH];
  vqeStrMakePath(drive, fullPath, nullptr, nullptr, nullptr);
  vqeStrMakePath(folder, nullptr, fullPath, nullptr, nullptr);
  return vqeMultipleMkdir(folder, drive[0] ? drive : nullptr, callback, user);
}

int vqeMultipleMkdir(const char* folder, const char* startFolder, vqeMkdirCallback callback,
                     LPARAM user) {
  if (folder == nullptr || *folder == '\0') return 1;
  std::string current = StartOfWalk(folder, startFolder);
  if (current.empty()) return 0;
  for (const std::string& part : FolderParts(folder)) {
    if (part == ".") continue;
    std::string next = part == ".." ? plat::env::AbsolutePath(current + "/..")
                                    : plat::fs::Resolve(Join(current, part));
    if (plat::fs::IsDirectory(next)) {
      current = next;
      continue;
    }
    if (part == ".." || !plat::fs::CreateDirectory(next)) return 0;
    current = next;
    if (callback != nullptr) callback(current.c_str(), user);
  }
  return 1;
}

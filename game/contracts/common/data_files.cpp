#include "common/data_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "talvek/plat/text.h"

namespace contracts {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::vector<std::string> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : name) {
    if (ch == '/' || ch == '\\') {
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  if (!part.empty() && part != ".") parts.push_back(part);
  return parts;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

// The entry of `folder` named `part`: exact first, then the first case-blind match.
std::string FindEntry(const std::string& folder, const std::string& part) {
  std::string exact = Join(folder, part);
  if (Exists(exact)) return exact;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (dirent* entry = readdir(dir)) {
    if (plat::text::CompareNoCase(entry->d_name, part) != 0) continue;
    if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
  }
  closedir(dir);
  return best.empty() ? std::string() : Join(folder, best);
}

std::string StartFolder(std::string_view name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return "/";
  return Folder();
}

}  // namespace

void SetDataFolder(const std::string& folder) { Folder() = folder; }
const std::string& DataFolder() { return Folder(); }

std::string ResolveDataFile(std::string_view name) {
  std::vector<std::string> parts = SplitName(name);
  if (parts.empty()) return {};
  std::string path = StartFolder(name);
  for (const std::string& part : parts) {
    path = FindEntry(path, part);
    if (path.empty()) return {};
  }
  return path;
}

bool DataFileExists(std::string_view name) {
  std::string path = ResolveDataFile(name);
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadDataFile(std::string_view name, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  std::string path = ResolveDataFile(name);
  if (path.empty()) {
    error = "\"" + std::string(name) + "\": no such data file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "\"" + path + "\": cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "\"" + path + "\": read error";
    return false;
  }
  return true;
}

std::string DataFileForWriting(std::string_view name) {
  std::vector<std::string> parts = SplitName(name);
  if (parts.empty()) return {};
  std::string path = StartFolder(name);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string found = FindEntry(path, parts[i]);
    path = found.empty() ? Join(path, parts[i]) : found;
  }
  std::string existing = FindEntry(path, parts.back());
  return existing.empty() ? Join(path, parts.back()) : existing;
}

}  // namespace contracts

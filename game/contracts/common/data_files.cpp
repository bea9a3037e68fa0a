#include "common/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "talvek/plat/fs.h"

namespace contracts {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// The name inside the data folder, before resolution.
std::string InDataFolder(std::string_view name) {
  if (name.empty()) return {};
  if (plat::fs::IsAbsolute(name) || Folder().empty()) return std::string(name);
  std::string path = Folder();
  if (!plat::fs::IsSeparator(path.back())) path += '/';
  return path + std::string(name);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void SetDataFolder(const std::string& folder) { Folder() = folder; }
const std::string& DataFolder() { return Folder(); }

std::string ResolveDataFile(std::string_view name) {
  std::string path = plat::fs::Resolve(InDataFolder(name));
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 ? path : std::string();
}

bool DataFileExists(std::string_view name) { return IsRegularFile(ResolveDataFile(name)); }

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

std::string DataFileForWriting(std::string_view name) { return plat::fs::Resolve(InDataFolder(name)); }

}  // namespace contracts

#include "common/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "talvek/plat/fs.h"
#include "talvek/volfile.h"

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

// Volumes name their entries with backslashes.
std::string VolumeName(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// A name one of the mounted volumes holds: the volume's copy wins over a loose file, as everywhere
// in the engine.
bool InVolume(std::string_view name) {
  return !name.empty() && vqeCVolFile::FindFile(VolumeName(name).c_str()) != nullptr;
}

bool ReadFromVolume(std::string_view name, std::vector<uint8_t>& bytes, std::string& error) {
  std::string text = VolumeName(name);
  vqeCVolFile file;
  if (!file.Open(text.c_str(), CFile::modeRead)) {
    error = "\"" + text + "\": cannot be opened in its volume";
    return false;
  }
  uint64_t length = file.GetLength();
  bytes.resize(static_cast<size_t>(length));
  if (length != 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length) {
    error = "\"" + text + "\": read error in its volume";
    return false;
  }
  return true;
}

}  // namespace

void SetDataFolder(const std::string& folder) { Folder() = folder; }
const std::string& DataFolder() { return Folder(); }

std::string ResolveDataFile(std::string_view name) {
  std::string path = plat::fs::Resolve(InDataFolder(name));
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 ? path : std::string();
}

bool DataFileExists(std::string_view name) { return InVolume(name) || IsRegularFile(ResolveDataFile(name)); }

bool ReadDataFile(std::string_view name, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  if (InVolume(name)) return ReadFromVolume(name, bytes, error);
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

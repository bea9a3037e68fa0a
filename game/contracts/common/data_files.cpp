/*
 * Maps data file names to an entry of a mounted volume or to a loose file under one process-wide
 * data folder, and reads them whole. A name is first looked up in the volumes with its slashes
 * turned into backslashes. Only when no volume holds it is the name joined to the folder, resolved
 * by plat::fs::Resolve and checked with stat. ReadWholeFile reads any path with POSIX calls and
 * refuses folders and devices. SetDataFolder must run before lookups that depend on the folder;
 * while it is empty, relative names stay as given.
 */
#include "common/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "talvek/plat/fs.h"
#include "talvek/volfile.h"

namespace contracts {
namespace {

// A function-local static, so the string exists at its first use whatever order static objects are
// built in.
std::string& Folder() {
  static std::string folder;
  return folder;
}

// The name inside the data folder, before resolution.
std::string InDataFolder(std::string_view name) {
  if (name.empty()) return {};
  if (plat::fs::IsAbsolute(name) || Folder().empty()) return std::string(name);
  std::string path = Folder();
  // A separator is added only when the folder lacks one: "data" and "data/" both give "data/a.txt"
  // for "a.txt".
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
  // An entry of length 0 skips the read and succeeds with no bytes. A short read here is an error,
  // unlike ReadWholeFile, which keeps what it got.
  uint64_t length = file.GetLength();
  bytes.resize(static_cast<size_t>(length));
  if (length != 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length) {
    error = "\"" + text + "\": read error in its volume";
    return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  // Clearing on every failure means the caller never sees partial data next to an error.
  auto fail = [&](const std::string& problem) {
    error = "\"" + path + "\": " + problem;
    bytes.clear();
    return false;
  };
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
  struct stat info{};
  // If fstat fails, `info` stays zeroed, so S_ISDIR is false and the message is "is not a regular
  // file".
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular) {
    bool folder = S_ISDIR(info.st_mode);
    close(fd);
    return fail(folder ? "is a folder, not a file" : "is not a regular file");
  }
  // The size comes from fstat, so bytes appended after this point are not read.
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int readError = errno;
      close(fd);
      return fail(std::string("read error (") + std::strerror(readError) + ")");
    }
    if (got == 0) break;  // the file got shorter meanwhile: what is there is what it holds
    done += static_cast<size_t>(got);
  }
  close(fd);
  bytes.resize(done);
  return true;
}

void SetDataFolder(const std::string& folder) { Folder() = folder; }
const std::string& DataFolder() { return Folder(); }

std::string ResolveDataFile(std::string_view name) {
  std::string path = plat::fs::Resolve(InDataFolder(name));
  struct stat info;
  // Any kind of file passes stat, so this can return a folder's path; DataFileExists narrows the
  // result to regular files.
  return !path.empty() && stat(path.c_str(), &info) == 0 ? path : std::string();
}

bool DataFileExists(std::string_view name) { return InVolume(name) || IsRegularFile(ResolveDataFile(name)); }

bool ReadDataFile(std::string_view name, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  // The volume copy is read even when a loose file of the same name exists.
  if (InVolume(name)) return ReadFromVolume(name, bytes, error);
  std::string path = ResolveDataFile(name);
  if (path.empty()) {
    error = "\"" + std::string(name) + "\": no such data file";
    return false;
  }
  return ReadWholeFile(path, bytes, error);
}

// Unlike ResolveDataFile, there is no existence check, so the path is returned for a file not yet
// written.
std::string DataFileForWriting(std::string_view name) { return plat::fs::Resolve(InDataFolder(name)); }

}  // namespace contracts

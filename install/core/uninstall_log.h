#pragma once
// The writer of the uninstall data file: every record is appended at once, so what was made is
// recorded even when the install stops half-way.
#include <cstdint>
#include <string>

#include "talvek/plat/win32.h"
#include "uninstall_record.h"

class UninstallLog {
 public:
  explicit UninstallLog(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Deletes the file; false when it exists and cannot be deleted.
  bool Reset();
  // Copies the file to the new path (overwriting), deletes the old one and writes there from now
  // on; the result is that of the copy.
  bool MoveTo(const std::string& newPath);

  bool AddSystemFile(const std::string& path, uint32_t flags);
  bool AddFile(const std::string& path, uint32_t size, uint32_t time, uint32_t flags);
  bool AddFolder(const std::string& path, uint32_t flags);
  bool AddArpEntry(const std::string& keyName);

  // A folder-creation callback that records each folder made in the log passed as `user` (none:
  // nothing is recorded).
  static void RecordFolder(const char* folder, LPARAM user);

 private:
  bool Add(const char* kind, const UninstallRecord& record);
  bool Append(const UninstallRecord& record);

  std::string path_;
};

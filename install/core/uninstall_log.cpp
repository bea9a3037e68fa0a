/*
 * Appends typed uninstall records to the data file, opening it afresh for each record. Reset and
 * MoveTo manage where that file lives.
 */
#include "uninstall_log.h"

#include <vector>

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "trace.h"

bool UninstallLog::Reset() {
  // No path, or no file, is already the state Reset wants, so it succeeds.
  if (path_.empty() || !plat::fs::Exists(path_)) return true;
  return plat::fs::DeleteFile(path_);
}

bool UninstallLog::MoveTo(const std::string& newPath) {
  bool copied = plat::fs::CopyFile(path_, newPath, false);
  plat::fs::DeleteFile(path_);
  path_ = newPath;
  return copied;
}

bool UninstallLog::AddSystemFile(const std::string& path, uint32_t flags) {
  // The kind bit is ORed onto the caller's flags; system files store size and time as 0.
  return Add("system file", {flags | kRecordSystemFile, 0, 0, path});
}

bool UninstallLog::AddFile(const std::string& path, uint32_t size, uint32_t time,
                           uint32_t flags) {
  return Add("file", {flags | kRecordFile, size, time, path});
}

bool UninstallLog::AddFolder(const std::string& path, uint32_t flags) {
  return Add("dir", {flags | kRecordFolder, 0, 0, path});
}

bool UninstallLog::AddArpEntry(const std::string& keyName) {
  return Add("ARP", {kRecordArpEntry, 0, 0, keyName});
}

void UninstallLog::RecordFolder(const char* folder, LPARAM user) {
  if (user) reinterpret_cast<UninstallLog*>(user)->AddFolder(folder, 0);
}

bool UninstallLog::Add(const char* kind, const UninstallRecord& record) {
  InstallTrace("Storing uninstall entry (%s) %s", kind, record.path.c_str());
  bool ok = Append(record);
  InstallTrace(ok ? "...OK" : "...failed");
  return ok;
}

bool UninstallLog::Append(const UninstallRecord& record) {
  plat::fs::OpenMode mode;
  mode.read = false;
  mode.write = true;
  // OpenAlways creates the file on the first record; seeking to the end keeps the earlier records.
  mode.disposition = plat::fs::Disposition::OpenAlways;
  mode.share = plat::fs::Share::Exclusive;
  plat::fs::File file;
  if (!file.Open(path_, mode) || !file.Seek(0, plat::fs::Origin::End)) return false;
  std::vector<uint8_t> bytes = EncodeRecord(record);
  DWORD written = 0;
  // A short write counts as a failure, just as a failed write does.
  return file.Write(bytes.data(), static_cast<DWORD>(bytes.size()), written) &&
         written == bytes.size();
}

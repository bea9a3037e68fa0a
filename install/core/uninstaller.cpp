/*
 * Carries out an uninstall from the data file: the whole file is read and decoded into records,
 * each record is judged against a RemovalScope built from the data file's folder, and only when no
 * record is refused are the records removed, newest first. JudgeRecord and RemoveRecord test the
 * kind bits in the same order (file, system file, folder, uninstall entry), so the verdict and the
 * removal always concern the same kind. Failures during removal are reported through ReportStep
 * and passed over; the product's registry key is then deleted whole, or only its install section.
 */
#include "uninstaller.h"

#include <cctype>
#include <ctime>
#include <memory>
#include <vector>

#include "app_key.h"
#include "path_guard.h"
#include "shared_files.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/shell.h"
#include "talvek/system.h"
#include "trace.h"
#include "wininit.h"

namespace {

// Only the characters of text are lowered, and tail is compared as given, so tail must be
// lowercase: "Run.DESKTOP" ends with ".desktop".
bool EndsWithNoCase(const std::string& text, const char* tail) {
  std::string end = tail;
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
      return false;
  return true;
}

// A shortcut is a .desktop file strictly inside the programs or desktop folder; an empty folder
// path matches nothing, so no file is accepted under it.
bool IsShortcut(const RemovalScope& scope, const std::string& path) {
  return EndsWithNoCase(path, ".desktop") &&
         ((!scope.programsFolder.empty() && IsStrictlyInsideFolder(scope.programsFolder, path)) ||
          (!scope.desktopFolder.empty() && IsStrictlyInsideFolder(scope.desktopFolder, path)));
}

// Other writers are denied while reading, so the length and the bytes agree; true only when
// exactly the reported length was read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  plat::fs::File file;
  plat::fs::OpenMode mode;
  mode.share = plat::fs::Share::DenyWrite;
  uint64_t length = 0;
  if (!file.Open(path, mode) || !file.Length(length)) return false;
  data.resize(length);
  DWORD read = 0;
  return file.Read(data.data(), static_cast<DWORD>(length), read) && read == length;
}

// Formats seconds in the locale's %c form, used only for the trace lines of a changed file.
std::string LocalTimeText(time_t seconds) {
  char text[64] = {};
  struct tm local {};
  localtime_r(&seconds, &local);
  std::strftime(text, sizeof text, "%c", &local);
  return text;
}

// A file is deleted only if it still has the recorded last-write time and low 32 bits of size,
// unless the flags say to ignore either; a changed file is kept and counts as success. If the file
// cannot be examined but exists, it is deleted without these checks; if it does not exist, that is
// success. Only a failed delete returns false.
bool RemoveFile(const UninstallRecord& record) {
  InstallTrace("......--> file %s", record.path.c_str());
  plat::fs::FileInfo info;
  if (plat::fs::GetFileInfo(record.path, info)) {
    // Cut to 32 bits of seconds since 1970 to compare with the record's time field.
    uint32_t seconds = static_cast<uint32_t>(plat::fs::UnixSeconds(info.lastWrite));
    bool timeMatches = (record.flags & kRecordIgnoreTime) || seconds == record.time;
    bool sizeMatches = (record.flags & kRecordIgnoreSize) || info.SizeLow() == record.size;
    if (!timeMatches || !sizeMatches) {
      InstallTrace("......--> changes detected, skipped");
      if (!timeMatches)
        InstallTrace("......--> time FS %s, LG %s", LocalTimeText(seconds).c_str(),
                     LocalTimeText(record.time).c_str());
      if (!sizeMatches) InstallTrace("......--> size");
      ReportStep(true, "kept %s (changed since it was installed)", record.path.c_str());
      return true;
    }
  } else if (!plat::fs::Exists(record.path)) {
    InstallTrace("......--> error deleting");
    return true;  // already gone
  }
  if (!plat::fs::DeleteFile(record.path)) {
    InstallTrace("......--> error deleting");
    ReportStep(false, "cannot remove %s", record.path.c_str());
    return false;
  }
  InstallTrace("......--> removed");
  ReportStep(true, "removed %s", record.path.c_str());
  return true;
}

// The file stays when LowerSharedCount reports it is still counted by others. A file that cannot
// be deleted now is queued as a "NUL=<path>" line for the next restart, so this always returns
// true.
bool RemoveSystemFile(vqeCParReg& appKey, const UninstallRecord& record) {
  InstallTrace("......--> system file %s", record.path.c_str());
  if (!LowerSharedCount(appKey, record.path)) {
    InstallTrace("......--> file shared with other applications");
    ReportStep(true, "kept shared file %s (not counted by this install alone)",
               record.path.c_str());
    return true;
  }
  InstallTrace("......--> file ready to remove");
  if (plat::fs::DeleteFile(record.path)) {
    InstallTrace("......--> removed");
    ReportStep(true, "removed %s", record.path.c_str());
    return true;
  }
  InstallTrace("......--> error deleting, adding to WININIT.INI");
  WriteWininitLine(nullptr, record.path.c_str());
  ReportStep(true, "%s is removed at the next restart", record.path.c_str());
  return true;
}

// RemoveDirectory succeeds only for an empty folder; a folder that no longer exists is passed over
// with no report.
void RemoveFolder(const UninstallRecord& record) {
  InstallTrace("......--> dir %s", record.path.c_str());
  bool removed = plat::fs::RemoveDirectory(record.path);
  InstallTrace(removed ? "......--> removed" : "......--> cannot remove");
  if (removed)
    ReportStep(true, "removed folder %s", record.path.c_str());
  else if (plat::fs::Exists(record.path))
    ReportStep(true, "kept folder %s (not empty)", record.path.c_str());
}

// The record's path is the entry's name; a zero result from vqeRemoveAddRemProg counts as failure.
bool RemoveArpEntry(const UninstallRecord& record) {
  InstallTrace("......--> ARP %s", record.path.c_str());
  bool removed = vqeRemoveAddRemProg(record.path.c_str()) != 0;
  ReportStep(removed, "removed uninstall entry %s", record.path.c_str());
  return removed;
}

// A record with several kind bits is treated as the first in the order below, matching
// JudgeRecord; a record with no known bit is skipped as success.
bool RemoveRecord(vqeCParReg& appKey, const RemovalScope& scope, const UninstallRecord& record) {
  switch (JudgeRecord(scope, record)) {
    case RecordVerdict::Refuse:
      return false;  // JudgeRecord of every record passed before anything was removed
    case RecordVerdict::LeaveAlone:
      InstallTrace("......--> outside the install folder, left alone %s", record.path.c_str());
      return true;
    case RecordVerdict::Remove:
      break;
  }
  if (record.flags & kRecordFile) return RemoveFile(record);
  if (record.flags & kRecordSystemFile) return RemoveSystemFile(appKey, record);
  // Folder removal has no failure result, so the comma makes this branch return true.
  if (record.flags & kRecordFolder) return RemoveFolder(record), true;
  if (record.flags & kRecordArpEntry) return RemoveArpEntry(record);
  InstallTrace("......--> unrecognized(skipped) %s", record.path.c_str());
  return true;
}

// Logs and reports why the run stopped; always false, and every call comes before any removal.
bool Refuse(const std::string& dataPath, const std::string& why) {
  vqeiReleaseWriteToLog("uninstall: %s refused: %s; nothing was removed", dataPath.c_str(),
                        why.c_str());
  ReportStep(false, "%s: %s; nothing was removed", dataPath.c_str(), why.c_str());
  return false;
}

}  // namespace

// The install folder is taken as given; the other three come from the platform's programs, desktop
// and system folders.
RemovalScope RemovalScope::ForInstallFolder(const std::string& installFolder) {
  RemovalScope scope;
  scope.installFolder = installFolder;
  plat::shell::SpecialFolder(plat::shell::kPrograms, scope.programsFolder);
  plat::shell::SpecialFolder(plat::shell::kDesktop, scope.desktopFolder);
  scope.systemFolder = plat::fs::SystemDirectory();
  return scope;
}

// Files must be strictly inside the install folder or be shortcuts, system files strictly inside
// the system folder, else Refuse. Folders in the install folder (by IsInsideFolder, not the strict
// test) or strictly inside the programs folder are removed, any other is left alone. An uninstall
// entry name must be non-empty with no slash or backslash. Records of no known kind are left
// alone.
RecordVerdict JudgeRecord(const RemovalScope& scope, const UninstallRecord& record) {
  const std::string& path = record.path;
  if (record.flags & kRecordFile)
    return IsStrictlyInsideFolder(scope.installFolder, path) || IsShortcut(scope, path)
               ? RecordVerdict::Remove
               : RecordVerdict::Refuse;
  if (record.flags & kRecordSystemFile)
    return IsStrictlyInsideFolder(scope.systemFolder, path) ? RecordVerdict::Remove
                                                            : RecordVerdict::Refuse;
  if (record.flags & kRecordFolder)
    return IsInsideFolder(scope.installFolder, path) ||
                   (!scope.programsFolder.empty() &&
                    IsStrictlyInsideFolder(scope.programsFolder, path))
               ? RecordVerdict::Remove
               : RecordVerdict::LeaveAlone;
  if (record.flags & kRecordArpEntry)
    return path.empty() || path.find_first_of("\\/") != std::string::npos ? RecordVerdict::Refuse
                                                                           : RecordVerdict::Remove;
  return RecordVerdict::LeaveAlone;
}

bool UninstallRun(const std::string& dataPath, unsigned flags) {
  InstallTrace("Uninstall");
  std::vector<uint8_t> data;
  if (!ReadWholeFile(dataPath, data)) {
    InstallTrace("...cannot open uninstal data file");
    return Refuse(dataPath, "cannot be read");
  }
  if (data.empty()) return Refuse(dataPath, "the file is empty");
  InstallTrace("...loading uninstall data");
  InstallTrace("...initializing index table");
  std::vector<UninstallRecord> records;
  std::string error;
  if (!DecodeRecords(data.data(), data.size(), records, error)) return Refuse(dataPath, error);
  // The folder keeps its trailing separator: "C:/Game/uninst.dat" gives "C:/Game/"; a path with no
  // separator gives an empty folder, since npos + 1 is 0.
  std::string folder = dataPath.substr(0, dataPath.find_last_of("/\\") + 1);
  RemovalScope scope = RemovalScope::ForInstallFolder(folder);
  for (const UninstallRecord& record : records) {
    InstallTrace("......--> %s", record.path.c_str());
    if (JudgeRecord(scope, record) == RecordVerdict::Refuse)
      return Refuse(dataPath, "it names " + record.path + ", outside the places the installer uses");
  }
  InstallTrace("...uninstalling");
  // The same key serves system-file count updates and the registry cleanup after the removals.
  std::unique_ptr<vqeCParReg> appKey = OpenAppKey();
  // Failed removals are reported and passed over, as the run goes on past them.
  for (auto record = records.rbegin(); record != records.rend(); ++record)
    RemoveRecord(*appKey, scope, *record);
  // Both branches delete the install section; only without kKeepGameState is the whole product key
  // deleted too, saved games included.
  if (flags & kKeepGameState) {
    appKey->Delete(kInstallSection, nullptr);
  } else {
    appKey->Delete(kInstallSection, nullptr);
    appKey->Delete(nullptr, nullptr);
  }
  ReportStep(true, (flags & kKeepGameState) ? "registry: install values removed, saved games kept"
                                             : "registry: product key removed");
  return true;
}

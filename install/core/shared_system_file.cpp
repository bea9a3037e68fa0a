/*
 * Puts one shared file from the install list into its system location. The file is first staged in
 * the install folder, VerFindFile picks the current and destination folders, and the install loop
 * calls the version installer, retrying with force where the result allows it. A file in use is
 * copied beside the target and moved at restart, through MoveFileEx on NT or a WININIT line
 * otherwise. On success the shared count is raised and the path recorded in the uninstall log.
 * Once staging has succeeded, the staged copy is deleted whatever the outcome.
 */
#include "shared_system_file.h"

#include "my_ver_install_file.h"
#include "path_guard.h"
#include "shared_files.h"
#include "talvek/plat/boot.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ver.h"
#include "talvek/system.h"
#include "trace.h"
#include "uninstall_log.h"
#include "wininit.h"

namespace {

// Result bits meaning the destination cannot be replaced right now; they lead to replacement at
// restart, not to an error.
constexpr DWORD kReplaceAtRestart = VIF_FILEINUSE | VIF_ACCESSVIOLATION | VIF_SHARINGVIOLATION |
                                    VIF_CANNOTCREATE | VIF_CANNOTDELETE | VIF_CANNOTRENAME |
                                    VIF_CANNOTDELETECUR;
// Bits meaning our file differs from the installed one in language, code page or type; they stop
// the install with the shared-file error.
constexpr DWORD kIncompatible = VIF_MISMATCH | VIF_DIFFLANG | VIF_DIFFCODEPG | VIF_DIFFTYPE;

struct BitName {
  DWORD bit;
  const char* name;
};

// The table order sets the order of the names in the trace.
constexpr BitName kResultBits[] = {
    {VIF_TEMPFILE, "VIF_TEMPFILE"},
    {VIF_MISMATCH, "VIF_MISMATCH"},
    {VIF_SRCOLD, "VIF_SRCOLD"},
    {VIF_DIFFLANG, "VIF_DIFFLANG"},
    {VIF_DIFFCODEPG, "VIF_DIFFCODEPG"},
    {VIF_DIFFTYPE, "VIF_DIFFTYPE"},
    {VIF_WRITEPROT, "VIF_WRITEPROT"},
    {VIF_FILEINUSE, "VIF_FILEINUSE"},
    {VIF_OUTOFSPACE, "VIF_OUTOFSPACE"},
    {VIF_ACCESSVIOLATION, "VIF_ACCESSVIOLATION"},
    {VIF_SHARINGVIOLATION, "VIF_SHARINGVIOLATION"},
    {VIF_CANNOTCREATE, "VIF_CANNOTCREATE"},
    {VIF_CANNOTDELETE, "VIF_CANNOTDELETE"},
    {VIF_CANNOTRENAME, "VIF_CANNOTRENAME"},
    {VIF_CANNOTDELETECUR, "VIF_CANNOTDELETECUR"},
    {VIF_OUTOFMEMORY, "VIF_OUTOFMEMORY"},
    {VIF_CANNOTREADSRC, "VIF_CANNOTREADSRC"},
    {VIF_CANNOTREADDST, "VIF_CANNOTREADDST"},
    {VIF_BUFFTOOSMALL, "VIF_BUFFTOOSMALL"},
};

constexpr BitName kFindBits[] = {
    {VFF_CURNEDEST, "VFF_CURNEDEST"},
    {VFF_FILEINUSE, "VFF_FILEINUSE"},
    {VFF_BUFFTOOSMALL, "VFF_BUFFTOOSMALL"},
};

// Concatenates the names of the set bits in table order; for example, VIF_SRCOLD|VIF_DIFFLANG
// gives "VIF_SRCOLD VIF_DIFFLANG ". Bits missing from the table are not named, and no set bit
// gives "OK".
template <size_t N>
std::string Names(DWORD bits, const BitName (&table)[N]) {
  std::string text;
  for (const BitName& entry : table)
    if (bits & entry.bit) text += std::string(entry.name) + " ";
  return text.empty() ? "OK" : text;
}

// Where the file is now and where it goes.
struct Placement {
  std::string current;
  std::string dest;
  // Set when the file in place lies somewhere other than the destination; a VIF_SRCOLD result then
  // earns one forced retry.
  bool currentNotDest = false;
};

Placement FindPlacement(const FileEntry& entry, const std::string& installFolder) {
  char current[MAX_PATH] = {}, dest[MAX_PATH] = {};
  UINT currentLength = MAX_PATH, destLength = MAX_PATH;
  // With VFFF_ISSHAREDFILE, VerFindFile points the destination at the system location; the Windows
  // directory and the install folder are its search bases.
  DWORD found = plat::ver::VerFindFile(VFFF_ISSHAREDFILE, entry.destName,
                                       plat::fs::WindowsDirectory(), installFolder, current,
                                       &currentLength, dest, &destLength);
  InstallTrace("System file %s (current %s, dest %s)", entry.sourceName.c_str(), current, dest);
  InstallTrace("...Find %s", Names(found, kFindBits).c_str());
  return {current, dest, (found & VFF_CURNEDEST) != 0};
}

// Copies the staged file next to the one in use and lets the restart move it into place.
bool ReplaceAtRestart(const std::string& destFolder, const std::string& destPath,
                      const std::string& staged) {
  std::string temporary;
  // A zero return means no unique temporary name could be made in the destination folder.
  if (plat::fs::TempFileName(destFolder, "vqi", 0, temporary) == 0 ||
      !plat::fs::CopyFile(staged, temporary, false))
    return false;
  // NT takes the delayed move directly; other systems get a WININIT line naming the destination
  // first and then the temporary copy.
  if (vqeIsWindowsNT())
    return plat::boot::MoveFileEx(temporary, destPath,
                                  MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
  return WriteWininitLine(destPath.c_str(), temporary.c_str());
}

// The install loop: retries with force where the result allows it, and turns the result bits
// into the outcome.
SharedFileOutcome RunInstallLoop(const FileEntry& entry, const std::string& stagingFolder,
                                 const Placement& placement, const VersionInstaller& installer) {
  // VIFF_DONTDELETEOLD leaves the file at the current location in place when that location differs
  // from the destination.
  DWORD flags = VIFF_DONTDELETEOLD;
  bool forcedOverCurrent = false, forcedOverWriteProtection = false;
  SharedFileOutcome outcome;
  for (;;) {
    char temporary[MAX_PATH] = {};
    UINT temporaryLength = MAX_PATH;
    DWORD result = installer(flags, entry.sourceName.c_str(), entry.destName.c_str(),
                             stagingFolder.c_str(), placement.dest.c_str(),
                             placement.current.c_str(), temporary, &temporaryLength);
    InstallTrace("...Install %s", Names(result, kResultBits).c_str());
    // With MyVerInstallFile the length comes back 0, so nothing is deleted here.
    if ((result & VIF_TEMPFILE) && temporaryLength > 0)
      plat::fs::DeleteFile(placement.dest + "/" + temporary);
    // Every retry is forced; only the first call is not.
    flags |= VIFF_FORCEINSTALL;
    // The order of the tests sets priority: for example, VIF_SRCOLD|VIF_FILEINUSE is handled as an
    // old source, not as a file in use.
    if (result & VIF_SRCOLD) {
      // When the newer file lies elsewhere, one forced retry puts ours at the destination; a
      // second VIF_SRCOLD is accepted.
      if (placement.currentNotDest && !forcedOverCurrent) {
        InstallTrace("...current!=dest - force install");
        forcedOverCurrent = true;
        continue;
      }
      // No error is set, so the newer file kept in place is still counted and recorded as
      // installed.
      ReportStep(true, "shared file %s: the installed one is newer and stays",
                 entry.destName.c_str());
    } else if (result & VIF_OUTOFMEMORY) {
      outcome.errorType = kErrorMemory;
    } else if (result & VIF_OUTOFSPACE) {
      outcome.errorType = kErrorDiskSpace;
    } else if (result & (VIF_CANNOTREADSRC | VIF_CANNOTREADDST)) {
      outcome.errorType = kErrorSourceRead;
    } else if (result & kIncompatible) {
      outcome.errorType = kErrorSharedFile;
    } else if (result & kReplaceAtRestart) {
      std::string destPath = placement.dest + "/" + entry.destName;
      // The staged copy is the source of the restart copy, which is why it is deleted only after
      // the loop has returned.
      bool queued = ReplaceAtRestart(placement.dest, destPath, stagingFolder + entry.sourceName);
      ReportStep(queued, "shared file %s is in use: replaced at the next restart",
                 destPath.c_str());
      // No error type is set, so the outcome counts as installed; a failed queuing shows only as a
      // failed step.
      outcome.rebootNeeded = true;
    } else if (result & VIF_WRITEPROT) {
      // Write protection earns one forced retry; if it persists, the disk-write error stops the
      // install.
      if (!forcedOverWriteProtection) {
        InstallTrace("...write protected destination - force install");
        forcedOverWriteProtection = true;
        continue;
      }
      outcome.errorType = kErrorDiskWrite;
    }
    // A result with none of the tested bits, such as 0 or VIF_TEMPFILE alone, carries no error and
    // counts as installed.
    outcome.installed = outcome.errorType == kErrorNone;
    return outcome;
  }
}

}  // namespace

std::string InstallResultNames(DWORD result) { return Names(result, kResultBits); }

SharedFileOutcome InstallSharedSystemFile(const FileEntry& entry, const SharedFileTarget& target) {
  return InstallSharedSystemFile(entry, target, MyVerInstallFile);
}

SharedFileOutcome InstallSharedSystemFile(const FileEntry& entry, const SharedFileTarget& target,
                                          const VersionInstaller& installer) {
  // The staged copy waits in the install folder under the source name; every later step looks
  // for it there.
  const std::string& stagingFolder = target.installFolder;
  // Example: install folder "C:/G/" and source "a.dll" stage at "C:/G/a.dll"; a source name that
  // leaves the folder is refused before anything is copied.
  const std::string staged = stagingFolder + entry.sourceName;
  if (!IsStrictlyInsideFolder(stagingFolder, staged) ||
      !plat::fs::CopyFile(entry.sourceFolder + entry.sourceName, staged, false)) {
    ReportStep(false, "shared file %s%s could not be read; left out", entry.sourceFolder.c_str(),
               entry.sourceName.c_str());
    // The empty outcome has no error type and nothing installed, so the file is left out without
    // stopping anything here.
    return {};
  }
  Placement placement = FindPlacement(entry, target.installFolder);
  const std::string installed = placement.dest + "/" + entry.destName;
  SharedFileOutcome outcome;
  // Refuses a destination name from the list that would climb out of the folder VerFindFile chose.
  if (!IsStrictlyInsideFolder(placement.dest, installed)) {
    vqeiReleaseWriteToLog("install: %s refused, it leads outside the system folder",
                          installed.c_str());
    outcome.errorType = kErrorDiskWrite;
  } else {
    outcome = RunInstallLoop(entry, stagingFolder, placement, installer);
  }
  // Also true for a newer file kept in place and for a file waiting for the restart.
  if (outcome.installed) {
    RaiseSharedCount(*target.appKey, installed);
    // Time and size are not checked, because a newer file kept in place differs from ours in both;
    // without a log, nothing is recorded.
    if (target.log) target.log->AddSystemFile(installed, kRecordIgnoreTime | kRecordIgnoreSize);
    ReportStep(true, "shared file %s", installed.c_str());
  }
  // Also after a failure, so that nothing unrecorded stays in the install folder.
  plat::fs::DeleteFile(staged);
  return outcome;
}

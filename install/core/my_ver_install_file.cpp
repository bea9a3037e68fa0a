/*
 * Installs one file over any copy already in place and returns result bits of the VerInstallFile
 * kind, 0 on success. First it checks that the source exists. Unless forced, it then compares the
 * file in the current folder by fixed version, falling back to last-write dates. Next it deletes
 * that file unless told not to, and finally it copies the source to the destination. The
 * temporary-name outputs are only cleared.
 */
#include "my_ver_install_file.h"

#include <string>
#include <vector>

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ver.h"
#include "trace.h"

namespace {

// Errors that mean the file cannot be read at all, as against "it has no version information".
bool IsReadFailure(DWORD error) {
  // These codes mean the file could not be read; any other code after a zero size counts as the
  // file having no version information.
  for (DWORD code : {2u, 3u, 4u, 5u, 14u, 18u, 32u, 54u})
    if (error == code) return true;
  return false;
}

bool HasSeparator(const std::string& folder) {
  return folder.find_first_of("\\/") != std::string::npos;
}

std::string Join(const std::string& folder, const std::string& name) {
  // Always joins with a backslash, so an empty folder gives "\name"; current paths built that way
  // are never used, because the empty current folder turns those steps off.
  return folder + "\\" + name;
}

// The fixed part of a file's version information; false when it cannot be read.
bool ReadFixedVersion(const std::string& path, DWORD size, VS_FIXEDFILEINFO& fixed) {
  // The block is sized by the caller's earlier query. The fixed part is accepted only when the
  // root query returns at least a whole VS_FIXEDFILEINFO, and it is copied out before the block is
  // freed.
  std::vector<char> block(size);
  const void* value = nullptr;
  UINT length = 0;
  if (!plat::ver::GetFileVersionInfo(path, size, block.data()) ||
      !plat::ver::VerQueryValue(block.data(), size, "\\", &value, &length) ||
      length < sizeof fixed)
    return false;
  fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  return true;
}

uint64_t LastWrite(const std::string& path) {
  plat::fs::FileInfo info;
  // A file whose information cannot be read gets 0, so it never counts as newer.
  return plat::fs::GetFileInfo(path, info) ? plat::fs::FileTimeValue(info.lastWrite) : 0;
}

enum class Verdict { Copy, Result, CompareDates };

// The size of a file's version information, tracing why there is none; `unreadable` tells a
// file that cannot be read from one that has no version information.
DWORD VersionSize(const std::string& path, const char* which, bool& unreadable) {
  DWORD size = plat::ver::GetFileVersionInfoSize(path);
  unreadable = false;
  if (size == 0) {
    DWORD error = plat::err::GetLastError();
    InstallTrace("...MyVerInstallFile: failed to get version info size on %s. Error %u", which,
                 error);
    unreadable = IsReadFailure(error);
  }
  return size;
}

// Compares by version information where the source has it.
Verdict CompareVersions(const std::string& source, const std::string& current, DWORD& result) {
  bool unreadable = false;
  DWORD sourceSize = VersionSize(source, "src", unreadable);
  // If the source has no version, the dates decide, unless the source cannot be read at all.
  if (sourceSize == 0) {
    if (!unreadable) return Verdict::CompareDates;
    result = VIF_CANNOTREADSRC;
    return Verdict::Result;
  }
  VS_FIXEDFILEINFO sourceVersion{};
  if (!ReadFixedVersion(source, sourceSize, sourceVersion)) return Verdict::CompareDates;
  DWORD currentSize = VersionSize(current, "dst", unreadable);
  if (currentSize == 0) {
    // A versioned source replaces a current file that has no version.
    if (!unreadable) return Verdict::Copy;
    result = VIF_CANNOTREADDST;
    return Verdict::Result;
  }
  VS_FIXEDFILEINFO currentVersion{};
  if (!ReadFixedVersion(current, currentSize, currentVersion)) return Verdict::CompareDates;
  InstallTrace("...MyVerInstallFile: Comparsion are done by file version.");
  InstallTrace("...MyVerInstallFile: src=(%u,%u) dst=(%u,%u).", sourceVersion.dwFileVersionMS,
               sourceVersion.dwFileVersionLS, currentVersion.dwFileVersionMS,
               currentVersion.dwFileVersionLS);
  // The high half is compared first and the low half only on a tie; equal versions are not newer,
  // so source (1,5) against current (1,5) gives VIF_SRCOLD | VIF_MISMATCH.
  bool newer = sourceVersion.dwFileVersionMS != currentVersion.dwFileVersionMS
                   ? sourceVersion.dwFileVersionMS > currentVersion.dwFileVersionMS
                   : sourceVersion.dwFileVersionLS > currentVersion.dwFileVersionLS;
  if (newer) return Verdict::Copy;
  InstallTrace("...MyVerInstallFile: Dst are more up to date than src.");
  result = VIF_SRCOLD | VIF_MISMATCH;
  return Verdict::Result;
}

// Whether the file in place is newer than the source; 0 to copy, else the result.
DWORD CheckCurrentFile(const std::string& source, const std::string& current) {
  DWORD result = 0;
  switch (CompareVersions(source, current, result)) {
    case Verdict::Copy:
      return 0;
    case Verdict::Result:
      return result;
    case Verdict::CompareDates:
      break;
  }
  InstallTrace("...MyVerInstallFile: Comparsion are defaulting to file date...");
  // Only a strictly newer source is copied; equal dates keep the current file.
  if (LastWrite(source) > LastWrite(current)) return 0;
  InstallTrace("...MyVerInstallFile: Dst are newer than the install file.");
  return VIF_SRCOLD;
}

// Removes the file in place; 0 to go on to the copy, else the result.
DWORD DeleteCurrentFile(DWORD installFlags, const std::string& current) {
  InstallTrace("...MyVerInstallFile: Old file must (eventually) be deleted... ");
  DWORD attributes = plat::fs::GetAttributes(current);
  // A read-only file is deleted only with the force flag, and its read-only attribute is cleared
  // first.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    if (!(installFlags & VIFF_FORCEINSTALL)) {
      InstallTrace(
          "...MyVerInstallFile: Not called with permission to delete readonly files... Aborting "
          "operation.");
      return VIF_WRITEPROT;
    }
    plat::fs::SetAttributes(current, attributes & ~FILE_ATTRIBUTE_READONLY);
    InstallTrace("...MyVerInstallFile: File is prepered for delete... ");
  }
  if (plat::fs::DeleteFile(current)) return 0;
  DWORD error = plat::err::GetLastError();
  // A file that is already gone counts as deleted.
  if (error == ERROR_FILE_NOT_FOUND) return 0;
  InstallTrace("...MyVerInstallFile:  **Failed. Error code %u", error);
  // For other failures, a system attribute read before the delete is taken to mean the file is in
  // use.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_SYSTEM)) {
    InstallTrace("...MyVerInstallFile: System attribute on file.. Assuming file in use...");
    return VIF_FILEINUSE;
  }
  InstallTrace("...MyVerInstallFile: *Aborting operation du to error.");
  if (error == ERROR_ACCESS_DENIED) return VIF_CANNOTDELETE | VIF_FILEINUSE;
  if (error != ERROR_FILE_NOT_FOUND && IsReadFailure(error)) return VIF_CANNOTDELETE;
  // Errors outside these cases still let the copy go ahead.
  return 0;
}

DWORD CopyIntoPlace(const std::string& source, const std::string& destination,
                    const char* sourceName, const char* destName) {
  if (plat::fs::CopyFile(source, destination, false)) {
    InstallTrace("...MyVerInstallFile: File installed OK.");
    return 0;
  }
  DWORD error = plat::err::GetLastError();
  InstallTrace("...MyVerInstallFile: %s --> %s  Copy failed.", sourceName, destName);
  InstallTrace("...MyVerInstallFile: Error code %u", error);
  // Each copy failure maps to result bits; any error not listed becomes VIF_CANNOTCREATE.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return VIF_CANNOTREADSRC;
    case ERROR_ACCESS_DENIED:
      return VIF_ACCESSVIOLATION;
    case ERROR_SHARING_VIOLATION:
      return VIF_SHARINGVIOLATION | VIF_FILEINUSE;
    default:
      return VIF_CANNOTCREATE;
  }
}

}  // namespace

DWORD MyVerInstallFile(DWORD installFlags, const char* sourceName, const char* destName,
                       const char* sourceFolder, const char* destFolder, const char* currentFolder,
                       char* tempName, UINT* tempNameLength) {
  const std::string source = Join(sourceFolder, sourceName);
  // A current folder without a separator counts as none, which turns off both the comparison and
  // the deletion.
  const std::string currentDir = HasSeparator(currentFolder) ? currentFolder : "";
  const std::string current = Join(currentDir, destName);
  InstallTrace("...MyVerInstallFile: %s --> %s", sourceName, destName);
  if (tempNameLength) *tempNameLength = 0;
  if (tempName) *tempName = '\0';
  if (!plat::fs::Exists(source)) return VIF_CANNOTREADSRC;
  // The force flag skips the comparison but not the deletion; VIFF_DONTDELETEOLD skips only the
  // deletion.
  if (!currentDir.empty() && !(installFlags & VIFF_FORCEINSTALL) && plat::fs::Exists(current))
    if (DWORD result = CheckCurrentFile(source, current)) return result;
  InstallTrace("...MyVerInstallFile: Prepering for copy...");
  if (!currentDir.empty() && !(installFlags & VIFF_DONTDELETEOLD))
    if (DWORD result = DeleteCurrentFile(installFlags, current)) return result;
  // The copy goes to the destination folder, which may differ from the current folder checked and
  // cleared above.
  return CopyIntoPlace(source, Join(destFolder, destName), sourceName, destName);
}

#pragma once
// A shared system file of the install list ("SF"): staged in the install folder, put into the
// system folder with our own version check, its shared count raised and recorded, or replaced
// at the next restart when the file in place is in use. Done in one step of the copy.
#include <functional>
#include <string>

#include "error_types.h"
#include "install_list.h"
#include "talvek/params.h"
#include "talvek/plat/win32.h"

class UninstallLog;

// The version-checking copy (MyVerInstallFile); tests put in their own to script results.
using VersionInstaller = std::function<DWORD(DWORD installFlags, const char* sourceName,
                                             const char* destName, const char* sourceFolder,
                                             const char* destFolder, const char* currentFolder,
                                             char* tempName, UINT* tempNameLength)>;

struct SharedFileOutcome {
  int errorType = kErrorNone;  // the error page's type when the install must stop
  bool rebootNeeded = false;   // the file is replaced at the next restart
  bool installed = false;      // in place (or waiting for the restart), counted and recorded
};

struct SharedFileTarget {
  std::string installFolder;  // with a trailing separator
  vqeCParReg* appKey = nullptr;
  UninstallLog* log = nullptr;
};

SharedFileOutcome InstallSharedSystemFile(const FileEntry& entry, const SharedFileTarget& target,
                                          const VersionInstaller& installer);
SharedFileOutcome InstallSharedSystemFile(const FileEntry& entry, const SharedFileTarget& target);

// The names of the VIF_ bits set, each followed by a space; "OK" for none.
std::string InstallResultNames(DWORD result);

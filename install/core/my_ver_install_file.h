#pragma once
// Installs one shared file with a version check of our own, in the manner of the system's
// VerInstallFile: a newer file already in place stays (VIF_SRCOLD), unless VIFF_FORCEINSTALL is
// given. Versions come from the files' version information; without it, their last-write times
// decide. The result is a set of VIF_ bits, 0 when the file was installed.
#include "talvek/plat/win32.h"

// Source: `sourceFolder`/`sourceName`; installed as `destFolder`/`destName`; the file in place
// now is `currentFolder`/`destName` (a current folder without any separator counts as none).
// The temporary name is never used here: its length comes back 0.
DWORD MyVerInstallFile(DWORD installFlags, const char* sourceName, const char* destName,
                       const char* sourceFolder, const char* destFolder, const char* currentFolder,
                       char* tempName, UINT* tempNameLength);

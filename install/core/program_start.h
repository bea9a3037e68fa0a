#pragma once
// The program's start: whether it runs as installer or uninstaller, and the uninstaller's move
// out of the install folder before it removes anything.
#include <string>

// The module path, or else the command line, holds "uninstal" (ASCII case folded).
bool RunsAsUninstaller(const std::string& modulePath, const std::string& commandLine);

// When the running program lies in the install folder: copies itself and the uninstall data to
// the temporary folder, schedules both copies for deletion at the next restart and replaces
// itself with the copy (the extra arguments are passed on). Returns only when it stays in this
// process: it does not lie in the install folder, or a copy or the start failed.
void RelaunchOutsideInstallFolder(const std::string& extraArguments);

// The system's temporary folder, where the uninstaller runs from, with a trailing separator.
std::string TemporaryFolder();

// The uninstall data of the stored install folder ("Install"/"Path" + "uninstal.dat").
std::string InstalledUninstallDataPath();

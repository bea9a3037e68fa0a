/*
 * Decides from the module path or the command line whether the program runs as installer or
 * uninstaller, and moves a running uninstaller out of the install folder.
 * RelaunchOutsideInstallFolder compares the folder stored under "Install"/"Path" with the
 * executable's own folder. On a match it copies the executable and uninstal.dat to the temporary
 * folder, writes WININIT lines for both copies and starts the copy there.
 */
#include "program_start.h"

#include "app_key.h"
#include "install_list.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/text.h"
#include "talvek/system.h"
#include "trace.h"
#include "wininit.h"

namespace {

std::string Folded(const std::string& text) {
  std::string folded;
  for (char ch : text) {
    char c = static_cast<char>(plat::text::FoldAscii(static_cast<unsigned char>(ch)));
    // Backslashes become slashes, so "C:\Games\" and "c:/games/" fold to the same text and paths
    // written either way compare equal.
    folded += c == '\\' ? '/' : c;
  }
  return folded;
}

std::string StoredInstallPath() {
  // Empty when no install path is stored; callers test for that case.
  return std::string(OpenAppKey()->GetString(kInstallSection, "Path", "", nullptr));
}

bool CopyForRelaunch(const std::string& from, const std::string& to, std::string& wininit) {
  InstallTrace("Copying EXE (%s-->%s)", from.c_str(), to.c_str());
  if (!plat::fs::CopyFile(from, to, false)) return false;
  // The "NUL=" lines are collected here and written once, only after both copies have succeeded.
  wininit += "NUL=" + to + "\n";
  return true;
}

}  // namespace

bool RunsAsUninstaller(const std::string& modulePath, const std::string& commandLine) {
  return Folded(modulePath).find("uninstal") != std::string::npos ||
         Folded(commandLine).find("uninstal") != std::string::npos;
}

std::string TemporaryFolder() {
  char buffer[MAX_PATH] = {};
  vqeGetSystemFolder(1, buffer);
  return WithSeparator(buffer);
}

std::string InstalledUninstallDataPath() { return StoredInstallPath() + "uninstal.dat"; }

void RelaunchOutsideInstallFolder(const std::string& extraArguments) {
  std::string installPath = StoredInstallPath();
  std::string temp = TemporaryFolder();
  std::string module = plat::sys::ExecutablePath();
  // Keeps the trailing '/', so "C:/G/setup.exe" gives "C:/G/", the same form WithSeparator gives
  // the stored path; with no '/' the result is empty.
  std::string moduleFolder = module.substr(0, module.find_last_of('/') + 1);
  // Only a program running from the stored install folder relocates itself; any other start
  // returns at once and goes on in place.
  if (installPath.empty() || Folded(WithSeparator(plat::fs::Resolve(installPath))) !=
                                 Folded(moduleFolder))
    return;
  std::string wininit;
  std::string copy = temp + "rruninst.exe";
  // If either copy fails, nothing is queued and the uninstall goes on from the install folder.
  if (!CopyForRelaunch(module, copy, wininit) ||
      !CopyForRelaunch(moduleFolder + "uninstal.dat", temp + "uninstal.dat", wininit))
    return;
  InstallTrace("Executing %s", copy.c_str());
  InstallTrace("WININIT:\n%s", wininit.c_str());
  WriteWininitLine(wininit.c_str(), nullptr);
  std::string commandLine = "rruninst.exe mode\\run=\"uninstall\"";
  if (!extraArguments.empty()) commandLine += " " + extraArguments;
  DWORD error = plat::proc::Exec(copy, commandLine, temp);
  // Reached when this process goes on; the start error is logged and the caller continues here.
  vqeiReleaseWriteToLog("uninstall: the copy %s could not be started (error %u); going on here",
                        copy.c_str(), error);
}

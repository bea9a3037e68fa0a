// Install.exe: the install wizard, or the uninstaller when its file name or command line says
// "uninstal". "--unattended" does either without a window.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/program_start.h"
#include "core/unattended.h"
#include "core/wininit.h"
#include "talvek/core.h"
#include "talvek/params.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/sys.h"
#include "wizard/gui.h"
#include "talvek/plat/guarded_main.h"

// The volumes appended to this program and update volumes beside it hold the files to install.
static vqeCCodeParameter gVolumePath("Volume", "Path", "install.exe;*.upd", 0,
                                     vqeCCodeParameter::kOverride);

namespace {

const char kUsage[] =
    "usage: Install.exe [--unattended [--dir DIR] [--minimal]]\n"
    "       Install.exe #uninstall [--unattended [--keep-saves]]\n"
    "\n"
    "Without options the install wizard opens (the uninstaller when the program's name or its\n"
    "command line says \"uninstall\").\n"
    "  --unattended   install (or uninstall) with no window, printing one line per step;\n"
    "                 the exit status is 0 only when every step worked\n"
    "  --dir DIR      install into DIR (default: the folder the wizard offers)\n"
    "  --minimal      install the minimal list (default: the full list)\n"
    "  --keep-saves   uninstall but keep the saved games and settings\n";

struct Options {
  bool unattended = false;
  bool help = false;
  UnattendedOptions run;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--unattended") options.unattended = true;
    else if (arg == "--minimal") options.run.minimal = true;
    else if (arg == "--keep-saves") options.run.keepSavedGames = true;
    else if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--dir" && i + 1 < argc) options.run.folder = plat::env::AbsolutePath(argv[++i]);
    else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "Install.exe: unknown option %s\n\n%s", arg.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

// The arguments the uninstaller passes on to its copy in the temporary folder.
std::string RelaunchArguments(const Options& options) {
  std::string extra;
  if (options.unattended) extra += "--unattended";
  if (options.run.keepSavedGames) extra += " --keep-saves";
  return extra;
}

}  // namespace

static int RunProgram(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The medium's folder is where files.ini and update volumes lie.
  std::string program = plat::sys::ExecutablePath();
  plat::fs::SetCurrentDirectory(program.substr(0, program.find_last_of('/') + 1));
  vqeNoWindowInitEngine();
  bool uninstalling = RunsAsUninstaller(program, plat::proc::GetCommandLine());
  if (uninstalling) RelaunchOutsideInstallFolder(RelaunchArguments(options));
  int status = options.unattended ? (uninstalling ? RunUnattendedUninstall(options.run)
                                                  : RunUnattendedInstall(options.run))
                                  : (uninstalling ? RunUninstallDialog(argc, argv)
                                                  : RunInstallWizard(argc, argv));
  // The copies the uninstaller ran from would go at the next restart; nothing restarts here.
  if (uninstalling) RemovePendingFilesIn(TemporaryFolder());
  vqeNoWindowQuitEngine();
  return status;
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("install", [&] { return RunProgram(argc, argv); });
}

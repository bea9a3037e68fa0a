/*
 * Runs the install and the uninstall without the wizard. A StepPrinter becomes the step listener
 * for the run, prints each reported step and counts the failures. The exit status is 0 only when
 * the run finished and no step failed. The install drives an InstallSession through folder
 * preparation, a copy loop and shortcuts, and carries out pending restart operations when it needs
 * them.
 */
#include "unattended.h"

#include <cstdio>

#include "install_session.h"
#include "program_start.h"
#include "talvek/plat/boot.h"
#include "texts.h"
#include "trace.h"
#include "uninstaller.h"

namespace {

// Prints every step and counts the failed ones.
class StepPrinter {
 public:
  StepPrinter() {
    // The lambda captures this, so the printer must outlive every step of the run; the destructor
    // clears the listener before the printer goes.
    SetStepListener([this](bool ok, const std::string& line) {
      std::fprintf(ok ? stdout : stderr, "%s%s\n", ok ? "" : "FAILED: ", line.c_str());
      std::fflush(ok ? stdout : stderr);
      if (!ok) ++failures_;
    });
  }
  ~StepPrinter() { SetStepListener(nullptr); }
  int ExitStatus(bool finished) const { return finished && failures_ == 0 ? 0 : 1; }

 private:
  int failures_ = 0;
};

// Prints the error page's text; the exit status is then always 1.
int Fail(const StepPrinter& printer, int errorType) {
  std::fprintf(stderr, "FAILED: %s\n", ErrorMessage(errorType));
  return printer.ExitStatus(false);
}

}  // namespace

int RunUnattendedInstall(const UnattendedOptions& options) {
  StepPrinter printer;
  InstallSession session;
  session.installMode = options.minimal ? kModeMinimal : kModeFull;
  if (session.CurrentList().Files().empty()) {
    std::fprintf(stderr, "FAILED: files.ini lists no files to install\n");
    return 1;
  }
  std::string folder = options.folder.empty() ? session.DefaultFolder() : options.folder;
  // A nonzero error type from preparing the folder stops the run before any copying.
  if (int error = session.PrepareFolder(folder)) return Fail(printer, error);
  session.BeginCopy();
  CopyProgress progress;
  // Drives the copy until the session stops reporting Working.
  while ((progress = session.CopyStep()) == CopyProgress::Working) {
  }
  if (progress == CopyProgress::Failed) return Fail(printer, session.errorType);
  if (session.installMode == kModeFull)
    session.CreateFullShortcuts(kShortcutDesktop | kShortcutPrograms);
  else
    session.CreateMinimalShortcuts();
  // As the wizard's last page does: files waiting for a restart are put in place now.
  if (session.rebootNeeded) {
    plat::boot::PendingResult pending;
    // Only a refused operation fails this step; for example, 3 applied, 1 still waiting and 0
    // refused counts as success.
    bool noted = plat::boot::RequestRestart(&pending);
    // An operation on a file still in use stays queued for the next restart: not a failure.
    ReportStep(noted && pending.refused == 0,
               "restart: %d waiting file operation(s) done, %d still waiting (in use), %d refused",
               pending.applied, pending.failed, pending.refused);
  }
  return printer.ExitStatus(true);
}

int RunUnattendedUninstall(const UnattendedOptions& options) {
  StepPrinter printer;
  std::string data = InstalledUninstallDataPath();
  // With no stored path, InstalledUninstallDataPath gives just "uninstal.dat", so that value means
  // nothing is recorded.
  if (data == "uninstal.dat") {
    std::fprintf(stderr, "FAILED: Storm Reach is not installed (no install folder is recorded)\n");
    return 1;
  }
  // Saved games are kept only when the option asks for it.
  bool finished = UninstallRun(data, options.keepSavedGames ? kKeepGameState : 0);
  std::printf("%s\n", finished ? "Storm Reach zostało odinstalowane."
                               : "Błąd podczas deinstalacji Storm Reach!");
  // A finished uninstall still exits with 1 when any reported step failed.
  return printer.ExitStatus(finished);
}

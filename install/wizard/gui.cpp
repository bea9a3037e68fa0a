/*
 * Starts the Qt application for a windowed run and runs one modal dialog with the Qt backend
 * installed around it.
 */
#include "gui.h"

#include <QApplication>

#include "install_wizard.h"
#include "talvek/plat/proc.h"
#include "talvek/qt/backend.h"
#include "texts.h"
#include "uninstall_dialog.h"

namespace {

// Runs a dialog modally with the Qt backend installed; the program's status is 0.
template <typename Dialog, typename... Args>
int RunDialog(int argc, char** argv, Args... args) {
  QApplication application(argc, argv);
  talvek::qt::InstallBackend();
  {
    Dialog dialog(args...);
    dialog.show();
    plat::proc::SignalReady();
    dialog.exec();
  }
  talvek::qt::RemoveBackend();
  return 0;
}

}  // namespace

int RunInstallWizard(int argc, char** argv) {
  return RunDialog<CInstallWiz>(argc, argv, QString::fromUtf8(kWizardCaption));
}

int RunUninstallDialog(int argc, char** argv) { return RunDialog<UninstallDialog>(argc, argv); }

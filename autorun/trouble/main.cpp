// Trouble: the system report and the game's settings, for a player whose game will not run.
#include <QApplication>
#include <QTimer>

#include "talvek/qt/backend.h"
#include "talvek/core.h"
#include "talvek/params.h"
#include "talvek/plat/proc.h"
#include "trouble/trouble_window.h"
#include "talvek/plat/guarded_main.h"

namespace {
vqeCCodeParameter g_noVolumes("Volume", "Path", "", 0, vqeCCodeParameter::kOverride);
}  // namespace

static int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  talvek::qt::InstallBackend();
  // The engine's start writes the system report into this program's log.
  bool engine = vqeNoWindowInitEngine() != 0;
  int result = 0;
  {
    autorun::TroubleWindow window;
    window.show();
    QTimer::singleShot(0, [] { plat::proc::SignalReady(); });
    result = QApplication::exec();
  }
  if (engine) vqeNoWindowQuitEngine();
  return result;
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("Trouble", [&] { return RunProgram(argc, argv); });
}

// autorun: the medium's start menu.
//   autorun                   shows the menu
//   autorun --screenshot FILE draws the menu once into a PNG picture and ends
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "autorun_app.h"
#include "talvek/params.h"
#include "talvek/plat/guarded_main.h"

namespace {

// The menu mounts no volumes: its pictures and documents lie in its own folder.
vqeCCodeParameter g_noVolumes("Volume", "Path", "", 0, vqeCCodeParameter::kOverride);

const char* ScreenshotFile(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--screenshot") == 0) return argv[i + 1];
  return nullptr;
}

}  // namespace

static int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(autorun::kMenuTitle);
  QApplication::setQuitOnLastWindowClosed(false);
  // The menu may change to its own folder: the picture's place is fixed before that.
  const char* screenshotArgument = ScreenshotFile(argc, argv);
  QString screenshot = screenshotArgument ? QFileInfo(QString::fromLocal8Bit(screenshotArgument)).absoluteFilePath() : QString();

  autorun::AutorunApp app;
  switch (app.Start(screenshot.isEmpty())) {
    case autorun::AutorunApp::StartResult::AlreadyRunning: return 0;
    case autorun::AutorunApp::StartResult::Failed: return 1;
    case autorun::AutorunApp::StartResult::Started: break;
  }
  if (!screenshot.isEmpty()) {
    if (app.Window()->Render().save(screenshot, "PNG")) return 0;
    std::fprintf(stderr, "autorun: %s: the picture could not be written\n", screenshotArgument);
    return 1;
  }
  return QApplication::exec();
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("autorun", [&] { return RunProgram(argc, argv); });
}

#include "talvek/qt/menu_process_wait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

namespace plat::qt {

DWORD WaitForExitDispatching(plat::proc::Process& process) {
  if (!process.Valid()) return process.ExitCode();
  QEventLoop loop;
  std::unique_ptr<QSocketNotifier> exitWatch;
  QTimer poll;
  auto check = [&] {
    if (process.HasExited()) loop.quit();
  };
  if (process.ExitDescriptor() >= 0) {
    // The process descriptor becomes readable when the program ends.
    exitWatch = std::make_unique<QSocketNotifier>(process.ExitDescriptor(), QSocketNotifier::Read);
    QObject::connect(exitWatch.get(), &QSocketNotifier::activated, &loop, check);
  }
  // A slow poll as well, for kernels without process descriptors.
  QObject::connect(&poll, &QTimer::timeout, &loop, check);
  poll.start(exitWatch ? 500 : 50);
  if (!process.HasExited()) loop.exec();
  return process.WaitForExit();
}

}  // namespace plat::qt

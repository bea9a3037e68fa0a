#pragma once
// The menu program: its start (one copy only, the wait box, the window, the engine, "DIB.INI"
// and the install state), the command handler the buttons reach, starting the other programs,
// the documents, the DirectX set-up, and its end.
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "menu/commands.h"
#include "menu/install_state.h"
#include "menu_window.h"
#include "talvek/plat/instance.h"

namespace autorun {

inline constexpr const char* kDibIniName = "DIB.INI";
inline constexpr const char* kManagerName = "autorun";

class AutorunApp {
 public:
  enum class StartResult { Started, AlreadyRunning, Failed };

  AutorunApp();
  ~AutorunApp();  // the program's end: engine stopped, window and elements destroyed
  AutorunApp(const AutorunApp&) = delete;
  AutorunApp& operator=(const AutorunApp&) = delete;

  // Everything up to the message loop; the window is shown unless `show` is false.
  StartResult Start(bool show = true);

  LRESULT HandleCommand(const std::string& label);
  bool RunProgram(const char* folder, const std::string& command, const char* searchPath,
                  bool dontWait);
  void OpenDocument(const char* file, const char* folderName);
  void OpenHomePage();
  bool InstallDirectX();
  void RefreshInstallState();
  // The soft restart that stands for restarting Windows: nothing is restarted; the request is
  // recorded for the user's session.
  void RebootWindows(unsigned dialogId);

  MenuWindow* Window() { return window_.get(); }
  const InstallState& State() const { return state_; }

 private:
  int Message(const std::string& text, UINT type = MB_OK);
  void ListenForSecondCopies();

  plat::instance::Lock lock_;
  std::unique_ptr<QSocketNotifier> secondCopies_;
  std::unique_ptr<MenuWindow> window_;
  InstallState state_;
  bool engineStarted_ = false;
};

}  // namespace autorun

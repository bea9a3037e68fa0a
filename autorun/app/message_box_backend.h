#pragma once
// The Qt form of the engine's message boxes and of the quit request, for the menu and the
// trouble-shooting program. (A generic Qt service: kept here until the shared Qt backend has one.)
#include "talvek/plat/ui.h"

namespace autorun {

class QtMessageBoxBackend : public plat::ui::Backend {
 public:
  bool ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type,
                      int& answer) override;
  bool TakePendingQuit(int& exitCode) override;
  void PostQuit(int exitCode) override;
  void DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) override;

  // Installs one backend for the process (again: nothing changes).
  static void Install();

 private:
  bool quitPending_ = false;
  int quitCode_ = 0;
};

}  // namespace autorun

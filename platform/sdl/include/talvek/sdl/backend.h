#pragma once
// The SDL backend of the platform core's UI hook: message boxes through SDL_ShowMessageBox,
// window activity, the pending quit of the queue and the display mode. The core's message box
// still writes the transcript and answers from the script first; this backend only shows.
#include <SDL.h>

#include "talvek/plat/ui.h"

namespace plat::sdl {

class SdlBackend : public plat::ui::Backend {
 public:
  bool ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type,
                      int& answer) override;
  HWND ActiveOwner() override;
  bool IsMinimized(HWND window) override;
  bool IsForeground(HWND window) override;
  bool IsWindow(HWND window) override;
  bool TakePendingQuit(int& exitCode) override;
  void PostQuit(int exitCode) override;
  void DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) override;
};

// Installs the one SDL backend as the UI hook (idempotent) and returns it.
SdlBackend& InstallBackend();

// The SDL message box description for a box type: its flags and buttons, each button's answer,
// and which answer Return and Escape give. Exposed so the mapping can be checked headless.
struct MessageBoxButtons {
  Uint32 flags = 0;
  int count = 0;
  int answers[3] = {0, 0, 0};
  int returnAnswer = 0;
  int escapeAnswer = 0;
};
MessageBoxButtons ButtonsFor(UINT type);

}  // namespace plat::sdl

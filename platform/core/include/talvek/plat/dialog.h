#pragma once
// The hook through which engine code reaches dialogs and windows: controls by id, the folder
// chooser, modeless dialogs, control rectangles and window canvases. The Qt programs install a
// backend; without one a headless default keeps the state of controls in memory (so a program's
// logic runs and can be tested), has no folder chooser and draws nothing.
#include <string>

#include "talvek/plat/api.h"
#include "talvek/plat/mfc/dc.h"
#include "talvek/plat/win32.h"

namespace plat::dialog {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void EnableControl(HWND window, UINT id, bool enable) = 0;
  virtual bool IsControlEnabled(HWND window, UINT id) = 0;
  virtual void CheckControl(HWND window, UINT id, bool check) = 0;
  virtual bool IsControlChecked(HWND window, UINT id) = 0;
  // The folder chooser (file-system folders only); false when cancelled or there is none.
  virtual bool ChooseFolder(const std::string& title, const std::string& initial,
                            std::string& chosen) = 0;
  // Creates and shows a modeless dialog from the program's dialog resource.
  virtual HWND CreateModeless(HINSTANCE instance, UINT dialogId, HWND parent) = 0;
  virtual void DestroyWindow(HWND window) = 0;
  // A control's rectangle in the window's client coordinates; id 0 is the whole client area.
  virtual bool ControlRect(HWND window, UINT id, RECT& rect) = 0;
  // A canvas on the window's client area (null when it cannot be drawn now); hand it back with
  // ReleaseCanvas.
  virtual CDC* GetCanvas(HWND window) = 0;
  virtual void ReleaseCanvas(HWND window, CDC* canvas) = 0;
  // Asks for the whole window to be painted again.
  virtual void Invalidate(HWND window) = 0;
  virtual bool IsChild(HWND parent, HWND window) = 0;
};

// Installs a backend (null: the headless default again).
TALVEK_API void SetBackend(Backend* backend);
// The installed backend, or the headless default; never null.
TALVEK_API Backend* GetBackend();

// The headless default's record of open modeless dialogs (for diagnostics and tests).
TALVEK_API int OpenModelessDialogs();

}  // namespace plat::dialog

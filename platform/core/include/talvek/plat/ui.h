#pragma once
// The one hook through which the engine reaches a user interface. The SDL and Qt programs
// install a backend; without one (and in tests) message boxes are written to stderr and answer
// their default button. TALVEK_MSGBOX_LOG names a transcript file that gets one line per box;
// TALVEK_MSGBOX_SCRIPT names a file of answers (one per line: IDOK, IDYES, IDNO, IDCANCEL, ...,
// folder:<path>, cancel); while it is set no box is shown and an exhausted script answers the
// default button.
#include <string>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::ui {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows a box (texts in CP1250); false when this backend cannot show one right now.
  virtual bool ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                              UINT type, int& answer) = 0;
  // The window a box should be owned by (the last active pop-up of the active window).
  virtual HWND ActiveOwner() { return nullptr; }
  virtual bool IsMinimized(HWND window) { return false; }
  virtual bool IsForeground(HWND window) { return true; }
  // A window handle is valid when it names a live window of this backend.
  virtual bool IsWindow(HWND window) { return window != nullptr; }
  // Takes a pending quit request out of the queue; true and its exit code when there was one.
  virtual bool TakePendingQuit(int& exitCode) { return false; }
  virtual void PostQuit(int exitCode) {}
  // Width, height and bits per pixel of the display; zeros without one.
  virtual void DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) {
    width = height = bitsPerPixel = 0;
  }
};

TALVEK_API void SetBackend(Backend* backend);
TALVEK_API Backend* GetBackend();

// The default answer of a box type: IDOK for OK boxes, the first button of the set otherwise
// (IDYES for yes/no), moved by MB_DEFBUTTON2/3.
TALVEK_API int DefaultAnswer(UINT type);

// Shows a box: transcript first, then the script, then the backend, else the headless default.
TALVEK_API int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The next scripted answer of the folder chooser: true when a script is active; `folder` is the
// chosen folder, empty for "cancel" or an exhausted script.
TALVEK_API bool ScriptedFolder(std::string& folder);

}  // namespace plat::ui

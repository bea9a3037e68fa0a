/*
 * Holds one process-wide dialog backend. SetBackend installs it, and GetBackend returns that one
 * or, when none is set, a built-in headless backend. The headless backend answers control queries
 * from per-window state it remembers, and hands out modeless dialog handles that are only tokens.
 */
#include "talvek/plat/dialog.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace plat::dialog {
namespace {

// Without a toolkit: controls are remembered state, modeless dialogs are tokens that exist until
// destroyed, nothing can be chosen or drawn.
class HeadlessBackend : public Backend {
 public:
  void EnableControl(HWND window, UINT id, bool enable) override { Control(window, id).enabled = enable; }
  bool IsControlEnabled(HWND window, UINT id) override { return Control(window, id).enabled; }
  void CheckControl(HWND window, UINT id, bool check) override { Control(window, id).checked = check; }
  bool IsControlChecked(HWND window, UINT id) override { return Control(window, id).checked; }
  bool ChooseFolder(const std::string&, const std::string&, std::string&) override { return false; }
  // The handle is the address of a heap byte owned by dialogs_, so it stays unique while the
  // dialog lives. DestroyWindow frees it.
  HWND CreateModeless(HINSTANCE, UINT, HWND) override {
    auto token = std::make_unique<char>();
    HWND window = reinterpret_cast<HWND>(token.get());
    dialogs_[window] = std::move(token);
    return window;
  }
  void DestroyWindow(HWND window) override { dialogs_.erase(window); }
  bool ControlRect(HWND, UINT, RECT&) override { return false; }
  CDC* GetCanvas(HWND) override { return nullptr; }
  void ReleaseCanvas(HWND, CDC*) override {}
  void Invalidate(HWND) override {}
  bool IsChild(HWND, HWND) override { return false; }

  int OpenDialogs() const { return static_cast<int>(dialogs_.size()); }

 private:
  struct ControlState {
    bool enabled = true;
    bool checked = false;
  };
  // The first access creates the state as enabled and unchecked, so a control never set reads as
  // enabled.
  ControlState& Control(HWND window, UINT id) { return controls_[{window, id}]; }

  std::map<std::pair<HWND, UINT>, ControlState> controls_;
  std::map<HWND, std::unique_ptr<char>> dialogs_;
};

HeadlessBackend& Headless() {
  static HeadlessBackend backend;
  return backend;
}

Backend* g_backend = nullptr;

}  // namespace

void SetBackend(Backend* backend) { g_backend = backend; }

Backend* GetBackend() { return g_backend ? g_backend : &Headless(); }

// This counts only the headless backend's dialogs, whatever backend SetBackend installed.
int OpenModelessDialogs() { return Headless().OpenDialogs(); }

}  // namespace plat::dialog

// The main window's messages enter the engine here: create starts it, destroy stops it, every
// other message updates the window-active flag and goes to the initialised classes.
#include "engine_state.h"
#include "talvek/plat/ui.h"

namespace talvek::engine {

// One State per process, created on first use.
State& TheState() {
  static State state;
  return state;
}

namespace {

// Activation messages set the flag, WM_ACTIVATE from the low word of wParam. A minimised or
// background main window then clears the flag whatever the message was. Without a UI backend, only
// the messages decide.
void UpdateActiveFlag(const vqeCClass::CExData& data) {
  State& state = TheState();
  switch (data.uMsg) {
    case WM_ACTIVATE: state.windowActive = (data.wParam & 0xFFFF) != 0; break;
    case WM_SETFOCUS: state.windowActive = true; break;
    case WM_KILLFOCUS: state.windowActive = false; break;
    case WM_ACTIVATEAPP: state.windowActive = data.wParam != 0; break;
    default: break;
  }
  plat::ui::Backend* backend = plat::ui::GetBackend();
  if (state.windowActive && backend &&
      (backend->IsMinimized(state.window) || !backend->IsForeground(state.window)))
    state.windowActive = false;
}

void PassToClasses(vqeCClass::CExData* data) {
  // Classes are visited in initialisation order. A handler that clears bContinue stops the
  // remaining handlers.
  for (vqeCClass* cls = TheClassLists().firstInitialized; cls && data->bContinue;
       cls = cls->m_lpNextInitialized) {
    if (cls->m_lpfnWinProc) cls->m_lpfnWinProc(data);
  }
}

void Dispatch(vqeCClass::CExData* data) {
  // Create and destroy go only to Start and Stop, never to the classes. Destroy is ignored while
  // the engine is not initialised.
  if (data->uMsg == WM_CREATE) {
    Start(data);
  } else if (data->uMsg == WM_DESTROY) {
    if (TheState().initialized) Stop(data);
  } else {
    UpdateActiveFlag(*data);
    PassToClasses(data);
  }
}

// The message is wrapped in a CExData seeded with the caller's result and bContinue set to TRUE. A
// null result pointer starts from 0. The possibly changed result is written back, and the continue
// flag is returned.
int DispatchNew(HWND window, UINT message, WPARAM wParam, LPARAM lParam, long* result) {
  vqeCClass::CExData data{window, message, wParam, lParam,
                          static_cast<LONG>(result ? *result : 0), TRUE};
  Dispatch(&data);
  if (result) *result = data.lResult;
  return data.bContinue;
}

}  // namespace
}  // namespace talvek::engine

int vqeWindowProc(long* plResult, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return talvek::engine::DispatchNew(hWnd, message, wParam, lParam, plResult);
}

// Starts the engine without a window by sending WM_CREATE with a null window.
// vqeNoWindowQuitEngine does the same with WM_DESTROY.
int vqeNoWindowInitEngine() {
  return talvek::engine::DispatchNew(nullptr, WM_CREATE, 0, 0, nullptr);
}

void vqeNoWindowQuitEngine() { talvek::engine::DispatchNew(nullptr, WM_DESTROY, 0, 0, nullptr); }

int vqeIsEngineInitialized() { return talvek::engine::TheState().initialized ? 1 : 0; }

int vqeIsWindowActive() { return talvek::engine::TheState().windowActive ? 1 : 0; }

HWND vqeGetHwnd() { return talvek::engine::TheState().window; }

HWND vqeGetHwnd(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  plat::ui::Backend* backend = plat::ui::GetBackend();
  // Without a UI backend, any non-null handle is accepted.
  bool valid = backend ? backend->IsWindow(hWnd) : true;
  return valid ? hWnd : nullptr;
}

#include "logo_player.h"

#include <cstdio>

#include "player_state.h"
#include "routes.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/ui.h"
#include "talvek/sdl/backend.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/messages.h"
#include "talvek/sdl/single_instance.h"
#include "talvek/sdl/window.h"

namespace play {

void* g_hMainInstance = nullptr;
HWND g_hwndMain = nullptr;
HWND g_hwndBackdrop = nullptr;
std::unique_ptr<MciWindow> g_hwndMCIWnd;
std::unique_ptr<plat::media::VideoScreen> g_lpDDSPrimary;
Options g_options;

namespace {

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY:
      g_lpDDSPrimary.reset();
      plat::sdl::PostQuitMessage(0);
      return 0;
    case plat::sdl::WM_KEYDOWN:
      if (wParam == plat::sdl::VK_ESCAPE) plat::sdl::PostQuitMessage(0);
      break;
    case plat::sdl::WM_SYSKEYDOWN:
      plat::sdl::PostQuitMessage(0);
      break;
    case MCIWNDM_NOTIFYMODE:
      if (lParam == MCI_MODE_STOP) plat::sdl::PostQuitMessage(0);
      break;
    default:
      break;
  }
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

// One copy at a time: a second start finds the first one's claim and leaves quietly.
bool IsFirstInstance() {
  return plat::sdl::ClaimSingleInstance(plat::sdl::MakeLocalInstanceChannel(kWindowClass, kWindowTitle));
}

bool InitMainWindow() {
  if (plat::err::FaultInjected("register-class") || !plat::sdl::RegisterClass(kWindowClass, &MainWndProc)) {
    ShowAssertion("! RegisterClass (&wc)");
    return false;
  }
  HWND window = plat::err::FaultInjected("create-window") ? nullptr
                                                           : plat::sdl::CreateWindow(kWindowClass, kWindowTitle);
  if (window == nullptr) {
    ShowAssertion("hWnd == NULL");
    return false;
  }
  g_hwndMain = window;
  g_hwndBackdrop = window;
  return true;
}

bool InitApplication() {
  // An address of our own stands for the module: the platform has no handle to give.
  static char module;
  g_hMainInstance = plat::err::FaultInjected("module-handle") ? nullptr : &module;
  if (g_hMainInstance == nullptr) {
    ShowAssertion("NULL == g_hMainInstance");
    return false;
  }
  if (!IsFirstInstance()) return false;
  if (!InitMainWindow()) {
    ShowAssertion("! InitMainWindow ()");
    return false;
  }
  return true;
}

bool PlayLogo() {
  // The name is found whatever its case on disk; the whole path is kept, however long (a
  // shortened one would name another file).
  std::string path = plat::fs::FullPath(plat::fs::Resolve(kVideoName));
  bool streamsAllowed = plat::env::Variable("TALVEK_PLAY_ROUTE") != "mci";
  if (streamsAllowed && PlayWithStreams(path)) return true;
  return PlayWithMCIWnd(path, kFallbackZoom);
}

void StartGameAndCleanUp() {
  // The game is looked for in the current folder; whether it started is not looked at.
  plat::proc::Process game;
  if (plat::proc::CreateProcess(kGameProgram, "", game) != ERROR_SUCCESS)
    std::fprintf(stderr, "%s could not be started: %s\n", kGameProgram, plat::err::LastErrorText().c_str());
  plat::sdl::ReleaseCursor(g_hwndMain);
  plat::sdl::ShowCursor(true);
  g_hwndMCIWnd.reset();
  if (g_hwndMain) plat::sdl::DestroyWindow(g_hwndMain);
  g_hwndMain = g_hwndBackdrop = nullptr;
  plat::sdl::UnregisterClass(kWindowClass);
}

}  // namespace

bool DispatchWaitingMessages() {
  plat::sdl::MSG message;
  while (plat::sdl::PeekMessage(message)) {
    if (message.message == WM_QUIT) return false;
    plat::sdl::DispatchMessage(message);
  }
  return true;
}

void ShowAssertion(const char* expression) {
  std::string text = std::string("Expression: ") + expression;
  plat::ui::MessageBox(g_hwndMain, text.c_str(), "Debug assertion failed",
                       MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

int RunLogoPlayer(const std::vector<std::string>& arguments) {
  g_options = ParseOptions(arguments);
  if (g_options.headless) plat::sdl::UseHeadlessDrivers();
  plat::sdl::InstallBackend();
  // Every key with Alt ends the video, Alt+Enter included.
  plat::sdl::SetFullScreenKey(false);
  int exitCode = 1;
  if (!InitApplication()) return exitCode;
  if (!PlayLogo()) return exitCode;
  StartGameAndCleanUp();
  return 0;
}

}  // namespace play

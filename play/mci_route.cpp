// The fallback route: the video window at a zoom, centred on the black backdrop, with the pointer
// held still, until the window reports that the video has stopped or a key cuts it short.
#include "player_state.h"
#include "routes.h"
#include "talvek/sdl/window.h"

namespace play {
namespace {

// Where the pointer is held, from the picture's top-left corner.
constexpr int kCursorRight = 50;
constexpr int kCursorDown = 100;

// Plays between the messages until the quit message comes.
void RunUntilQuit() {
  while (DispatchWaitingMessages())
    if (g_hwndMCIWnd) g_hwndMCIWnd->Step();
}

}  // namespace

bool PlayWithMCIWnd(const std::string& path, int zoomPercent) {
  g_hwndMCIWnd = std::make_unique<MciWindow>(g_hwndMain);
  if (!g_hwndMCIWnd->Open(path)) {
    ShowAssertion("0 != MCIWndOpen (g_hwndMCIWnd, lpszFile, NULL)");
    return false;
  }
  g_hwndMCIWnd->SetZoom(zoomPercent);
  plat::sdl::ShowFullScreenOnTop(g_hwndBackdrop);
  bool laidOut = g_hwndMCIWnd->Layout(g_options);
  plat::media::Rect where = g_hwndMCIWnd->Placement();
  plat::sdl::ShowCursor(false);
  plat::sdl::HoldCursor(g_hwndMain, where.left + kCursorRight, where.top + kCursorDown);
  if (!laidOut || !g_hwndMCIWnd->Play()) {
    ShowAssertion("0 != MCIWndPlay (g_hwndMCIWnd)");
    return false;
  }
  RunUntilQuit();
  return true;
}

}  // namespace play

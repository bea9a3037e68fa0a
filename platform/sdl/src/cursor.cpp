// The cursor display counter.
#include "internal.h"
#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

// Starts at 0, so the pointer shows; two hides and then one show leave -1, still hidden.
int g_cursorCount = 0;

}  // namespace

void ApplyCursorState() {
  // Before video runs, only the count changes and nothing is applied to the pointer.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

int ShowCursor(bool show) {
  g_cursorCount += show ? 1 : -1;
  ApplyCursorState();
  return g_cursorCount;
}

void HoldCursor(HWND window, int x, int y) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  // The grab confines the pointer to this window, and the warp then places it at (x, y).
  SDL_SetWindowGrab(sdl, SDL_TRUE);
  SDL_WarpMouseInWindow(sdl, x, y);
}

void ReleaseCursor(HWND window) {
  if (SDL_Window* sdl = SdlWindowOf(window)) SDL_SetWindowGrab(sdl, SDL_FALSE);
}

}  // namespace plat::sdl

// The cursor display counter.
#include "internal.h"
#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

int g_cursorCount = 0;

}  // namespace

void ApplyCursorState() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

int ShowCursor(bool show) {
  g_cursorCount += show ? 1 : -1;
  ApplyCursorState();
  return g_cursorCount;
}

}  // namespace plat::sdl

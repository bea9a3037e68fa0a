// The game window's messages reach the engine hook as the old platform delivered them: the
// engine starts inside window creation, follows focus, and stops when the window closes.
#include <gtest/gtest.h>

#include "talvek/core.h"
#include "talvek/sdl/backend.h"
#include "talvek/sdl/window.h"

namespace {

// The shape of the game's window procedure: quit on close, then the engine hook first.
LRESULT GameStyleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) plat::sdl::PostQuitMessage(0);
  long result = 0;
  if (vqeWindowProc(&result, window, message, wParam, lParam) == 0) return result;
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

void Push(HWND window, Uint8 kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.windowID = SDL_GetWindowID(plat::sdl::SdlWindowOf(window));
  SDL_PushEvent(&event);
}

// Dispatches everything waiting; true when the quit message came.
bool RunQueue() {
  plat::sdl::MSG message;
  while (plat::sdl::PeekMessage(message)) {
    if (message.message == WM_QUIT) return true;
    plat::sdl::DispatchMessage(message);
  }
  return false;
}

TEST(EngineHook, StartsOnCreateFollowsFocusAndStopsOnClose) {
  plat::sdl::InstallBackend();
  ASSERT_TRUE(plat::sdl::RegisterClass("StormReach", &GameStyleProc));
  HWND window = plat::sdl::CreateWindow("StormReach", "StormReach");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(vqeIsEngineInitialized(), 1) << "the engine starts inside window creation";
  EXPECT_EQ(vqeGetHwnd(), window);
  EXPECT_EQ(vqeGetHwnd(window), window);

  Push(window, SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(RunQueue());
  EXPECT_EQ(vqeIsWindowActive(), 0);
  Push(window, SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(RunQueue());
  EXPECT_EQ(vqeIsWindowActive(), 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(RunQueue()) << "closing posts the quit";
  EXPECT_EQ(vqeIsEngineInitialized(), 0) << "the window's destruction stopped the engine";
  EXPECT_FALSE(plat::sdl::IsWindow(window));
  EXPECT_EQ(vqeGetHwnd(window), nullptr) << "a closed window is no window any more";
  plat::sdl::UnregisterClass("StormReach");
  plat::ui::SetBackend(nullptr);
}

}  // namespace

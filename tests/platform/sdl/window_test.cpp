/*
 * Checks the SDL window layer that imitates registered classes and window procedures. Creation
 * delivers the create message before it returns, and the SDL quit event becomes close followed by
 * destroy. Posted messages and the quit come out of one queue in order, Alt+Enter is handled by
 * the layer itself, and the cursor follows a show counter. A global recording procedure logs every
 * message, and the fixture clears that log and undoes windows, quits and the class between tests.
 */
#include "talvek/sdl/window.h"

#include <gtest/gtest.h>

#include "talvek/sdl/messages.h"

namespace {

using plat::sdl::MSG;

// What the recording procedure saw: the window, the message number and wParam; lParam is not kept.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
};
// Global because a window procedure is a plain function with no context pointer; SetUp clears it
// so each test sees only its own messages.
std::vector<Seen> g_seen;
// What the procedure returns for the create message; -1 makes creation fail.
LRESULT g_createAnswer = 0;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({window, message, wParam});
  if (message == WM_CREATE) return g_createAnswer;
  // Only close is passed on to the default procedure, which is what leads to the destroy message
  // in the close test.
  if (message == WM_CLOSE) return plat::sdl::DefWindowProc(window, message, wParam, lParam);
  return 0;
}

std::vector<UINT> MessagesSeen() {
  std::vector<UINT> out;
  for (const Seen& seen : g_seen) out.push_back(seen.message);
  return out;
}

// Dispatches until the queue is empty, skipping a quit message instead of stopping at it.
void DrainQueue() {
  MSG message;
  while (plat::sdl::PeekMessage(message))
    if (message.message != WM_QUIT) plat::sdl::DispatchMessage(message);
}

class GameWindow : public testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_createAnswer = 0;
    ASSERT_TRUE(plat::sdl::RegisterClass("StormReach", &RecordingProc));
  }
  // Destroys main windows until none is left, discards any pending quit and queued messages, then
  // unregisters the class, so no state leaks into the next test.
  void TearDown() override {
    while (HWND window = plat::sdl::MainWindow()) plat::sdl::DestroyWindow(window);
    int code;
    plat::sdl::TakePendingQuit(code);
    DrainQueue();
    plat::sdl::UnregisterClass("StormReach");
  }
};

TEST_F(GameWindow, CreateReachesTheProcedureBeforeCreationReturns) {
  HWND window = plat::sdl::CreateWindow("StormReach", "StormReach");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_CREATE);
  EXPECT_EQ(g_seen[0].window, window);
  EXPECT_TRUE(plat::sdl::IsWindow(window));
  EXPECT_EQ(plat::sdl::MainWindow(), window);
  ASSERT_NE(plat::sdl::SdlWindowOf(window), nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(plat::sdl::SdlWindowOf(window), &w, &h);
  // A new window is 640 by 400.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
}

TEST_F(GameWindow, ProcedureRefusingCreationFailsIt) {
  g_createAnswer = -1;
  EXPECT_EQ(plat::sdl::CreateWindow("StormReach", "StormReach"), nullptr);
  EXPECT_EQ(plat::sdl::MainWindow(), nullptr);
  // An unknown class name also makes creation fail.
  EXPECT_EQ(plat::sdl::CreateWindow("NoSuchClass", "x"), nullptr);
}

TEST_F(GameWindow, ClassNamesAreRegisteredOnce) {
  // Class names compare without regard to case: registering the lower-case form fails while the
  // class exists, and unregistering the upper-case form removes it.
  EXPECT_FALSE(plat::sdl::RegisterClass("stormreach", &RecordingProc));
  EXPECT_TRUE(plat::sdl::UnregisterClass("STORMREACH"));
  EXPECT_FALSE(plat::sdl::UnregisterClass("StormReach"));
  EXPECT_TRUE(plat::sdl::RegisterClass("StormReach", &RecordingProc));
}

TEST_F(GameWindow, ClosingTheWindowGivesCloseThenDestroy) {
  HWND window = plat::sdl::CreateWindow("StormReach", "StormReach");
  ASSERT_NE(window, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  DrainQueue();
  // The quit event produced close and then, through the default procedure, destroy, after which
  // the handle is no longer a window.
  EXPECT_EQ(MessagesSeen(), (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(plat::sdl::IsWindow(window));
}

TEST_F(GameWindow, QuitComesAfterWaitingMessagesAndOnlyOnce) {
  HWND window = plat::sdl::CreateWindow("StormReach", "StormReach");
  plat::sdl::PostMessage(window, 0x400, 7, 0);
  plat::sdl::PostQuitMessage(3);
  MSG message;
  ASSERT_TRUE(plat::sdl::PeekMessage(message));
  EXPECT_EQ(message.message, 0x400u);
  EXPECT_EQ(message.wParam, 7u);
  // The quit comes after the message posted before it and is given only once.
  ASSERT_TRUE(plat::sdl::PeekMessage(message));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(plat::sdl::PeekMessage(message));
  plat::sdl::PostQuitMessage(4);
  // GetMessage returns false when it takes the quit, yet still fills in the quit code.
  EXPECT_FALSE(plat::sdl::GetMessage(message));
  EXPECT_EQ(message.wParam, 4u);
}

TEST_F(GameWindow, PendingQuitCanBeTakenAndPostedAgain) {
  plat::sdl::PostQuitMessage(9);
  int code = 0;
  // Taking the pending quit removes it from the queue, so PeekMessage finds nothing afterwards.
  ASSERT_TRUE(plat::sdl::TakePendingQuit(code));
  EXPECT_EQ(code, 9);
  MSG message;
  EXPECT_FALSE(plat::sdl::PeekMessage(message));
  EXPECT_FALSE(plat::sdl::TakePendingQuit(code));
}

struct ObservedKeys {
  std::vector<SDL_Keycode> keys;
};

// Observer callback: records the key of every key-down that the layer passes on to observers.
void ObserveKeys(const SDL_Event& event, void* context) {
  if (event.type == SDL_KEYDOWN) static_cast<ObservedKeys*>(context)->keys.push_back(event.key.keysym.sym);
}

TEST_F(GameWindow, AltEnterTogglesFullScreenAndIsSeenByNobodyElse) {
  HWND window = plat::sdl::CreateWindow("StormReach", "StormReach");
  plat::sdl::ShowWindow(window, plat::sdl::SW_SHOWDEFAULT);
  ObservedKeys observed;
  plat::sdl::AddEventObserver(&ObserveKeys, &observed);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(plat::sdl::SdlWindowOf(window));
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.mod = 0;
  SDL_PushEvent(&key);
  DrainQueue();
  plat::sdl::RemoveEventObserver(&ObserveKeys, &observed);
  // Alt+Enter toggled full screen, and neither the observer nor the procedure saw it, while the
  // plain A reached both, the procedure getting virtual key 'A'.
  EXPECT_TRUE(plat::sdl::IsFullScreen(window));
  EXPECT_EQ(observed.keys, std::vector<SDL_Keycode>{SDLK_a});
  std::vector<WPARAM> keyDowns;
  for (const Seen& seen : g_seen)
    if (seen.message == plat::sdl::WM_KEYDOWN || seen.message == plat::sdl::WM_SYSKEYDOWN)
      keyDowns.push_back(seen.wParam);
  EXPECT_EQ(keyDowns, std::vector<WPARAM>{'A'});
  // A second toggle returns to windowed mode.
  plat::sdl::ToggleFullScreen(window);
  EXPECT_FALSE(plat::sdl::IsFullScreen(window));
}

TEST_F(GameWindow, CursorFollowsTheDisplayCounter) {
  ASSERT_TRUE(plat::sdl::EnsureVideo());
  // The counter starts at 0: hiding twice takes it to -1 and then -2, with the cursor hidden, and
  // it takes two shows to reach 0 and show the cursor again.
  EXPECT_EQ(plat::sdl::ShowCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(plat::sdl::ShowCursor(false), -2);
  EXPECT_EQ(plat::sdl::ShowCursor(true), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(plat::sdl::ShowCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

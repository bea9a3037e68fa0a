// The message queue of the game window: SDL events become window messages here, after the
// event observers have seen them.
#include <SDL.h>

#include <vector>

#include "internal.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/messages.h"
#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

// Messages are read from head onward rather than erased from the front. The quit is a flag kept
// beside them, so it waits behind every queued message.
struct Queue {
  std::vector<MSG> messages;
  size_t head = 0;
  bool quitPosted = false;
  int quitCode = 0;
  IdleHook idle = nullptr;
  bool fullScreenKey = true;
  // Observers with their contexts, called in this order.
  std::vector<std::pair<EventObserver, void*>> observers;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

void Push(const MSG& message) { TheQueue().messages.push_back(message); }

bool PopFront(MSG& out) {
  Queue& queue = TheQueue();
  if (queue.head >= queue.messages.size()) return false;
  out = queue.messages[queue.head++];
  // Once all are read, the vector is emptied and head reset, so it does not grow across a run.
  if (queue.head == queue.messages.size()) {
    queue.messages.clear();
    queue.head = 0;
  }
  return true;
}

bool IsAltEnter(const SDL_Event& event) {
  // Held-key repeats are left out, so one press toggles once; either Enter key counts.
  return TheQueue().fullScreenKey && event.type == SDL_KEYDOWN && !event.key.repeat &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
         (event.key.keysym.mod & KMOD_ALT);
}

bool IsAltEnterRelease(const SDL_Event& event) {
  // The matching release is swallowed too, so the window procedure never sees half of the pair.
  return TheQueue().fullScreenKey && event.type == SDL_KEYUP &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
         (event.key.keysym.mod & KMOD_ALT);
}

// The window an event belongs to: the one named by its window id, else the main window.
HWND TargetOf(const SDL_Event& event) {
  Uint32 id = 0;
  switch (event.type) {
    case SDL_WINDOWEVENT: id = event.window.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = event.key.windowID; break;
    case SDL_MOUSEMOTION: id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
    default: break;
  }
  HWND window = id ? WindowOfSdl(id) : nullptr;
  return window ? window : MainWindow();
}

// Keyboard, mouse and controller events; only these are held back from observers while live input
// is blocked.
bool IsInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

void HandleEvent(const SDL_Event& event) {
  // Alt+Enter returns before the observers and the translation, so nobody else sees it.
  if (IsAltEnter(event)) {
    if (HWND window = TargetOf(event)) ToggleFullScreen(window);
    return;
  }
  if (IsAltEnterRelease(event)) return;
  // While a recorded demo plays, its own input stands in for the system's.
  if (!(LiveInputBlocked() && IsInputEvent(event))) DeliverToObservers(event);
  // Even blocked input is still translated below, so its window messages are queued.
  HWND window = TargetOf(event);
  if (!window) return;
  WindowFacts facts;
  // Without an SDL window, the facts keep their default of focused.
  if (SDL_Window* sdl = SdlWindowOf(window))
    facts.hasFocus = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
  for (const WindowMessage& message : TranslateEvent(event, facts))
    Push({window, message.message, message.wParam, message.lParam});
}

void PumpEvents() {
  // Every pending SDL event is handled before a message is taken; nothing is pumped while the
  // event subsystem is down.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void RunIdleHook() {
  if (IdleHook hook = TheQueue().idle) hook();
}

}  // namespace

void DeliverToObservers(const SDL_Event& event) {
  auto observers = TheQueue().observers;  // an observer may remove itself
  // Iterating a copy means an observer removed during delivery still gets this event, and one
  // added during it does not.
  for (auto& [observer, context] : observers) observer(event, context);
}

bool PeekMessage(MSG& message) {
  // The idle hook runs on every poll, before events are pumped.
  RunIdleHook();
  PumpEvents();
  if (PopFront(message)) return true;
  Queue& queue = TheQueue();
  // The quit comes only once the queue is empty and is cleared as it is handed out, so it is
  // returned once per post.
  if (!queue.quitPosted) return false;
  queue.quitPosted = false;
  message = {nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0};
  return true;
}

bool GetMessage(MSG& message) {
  // Loops until a message arrives; WM_QUIT ends the loop too but makes the result false.
  while (!PeekMessage(message)) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Event event;
      // A bounded wait, so raise requests of a second copy are answered while inactive.
      if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
    } else {
      // With no event subsystem, it sleeps 10 ms between polls, so only a posted message or a quit
      // can end the wait.
      SDL_Delay(10);
    }
  }
  return message.message != WM_QUIT;
}

void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted messages queue behind the translated ones already waiting; the window is not checked.
  Push({window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  Queue& queue = TheQueue();
  // A second post before the quit is taken just replaces the code.
  queue.quitPosted = true;
  queue.quitCode = exitCode;
}

bool TakePendingQuit(int& exitCode) {
  Queue& queue = TheQueue();
  // Taking the quit clears it, so the next PeekMessage reports none.
  if (!queue.quitPosted) return false;
  exitCode = queue.quitCode;
  queue.quitPosted = false;
  return true;
}

void AddEventObserver(EventObserver observer, void* context) {
  TheQueue().observers.emplace_back(observer, context);
}

void RemoveEventObserver(EventObserver observer, void* context) {
  auto& observers = TheQueue().observers;
  // Removes every entry with this observer and context, duplicates included.
  std::erase(observers, std::make_pair(observer, context));
}

// Replaces any earlier hook.
void SetIdleHook(IdleHook hook) { TheQueue().idle = hook; }

void SetFullScreenKey(bool enabled) { TheQueue().fullScreenKey = enabled; }

}  // namespace plat::sdl

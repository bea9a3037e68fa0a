#include "talvek/sdl/window.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <memory>

#include "talvek/plat/text.h"
#include "talvek/sdl/messages.h"

namespace plat::sdl {
namespace {

struct WindowClassRecord {
  std::string name;
  WindowProc procedure;
};

struct WindowRecord {
  SDL_Window* sdl = nullptr;
  WindowProc procedure = nullptr;
  bool destroying = false;
};

std::vector<WindowClassRecord>& Classes() {
  static std::vector<WindowClassRecord> classes;
  return classes;
}

std::list<std::unique_ptr<WindowRecord>>& Windows() {
  static std::list<std::unique_ptr<WindowRecord>> windows;
  return windows;
}

HWND HandleOf(WindowRecord* record) { return reinterpret_cast<HWND>(record); }

WindowRecord* RecordOf(HWND window) {
  for (auto& record : Windows())
    if (HandleOf(record.get()) == window) return record.get();
  return nullptr;
}

const WindowClassRecord* FindClass(const char* name) {
  for (const auto& entry : Classes())
    if (text::CompareNoCase(entry.name, name ? name : "") == 0) return &entry;
  return nullptr;
}

struct Queue {
  std::vector<MSG> messages;
  size_t head = 0;
  bool quitPosted = false;
  int quitCode = 0;
  IdleHook idle = nullptr;
  std::vector<std::pair<EventObserver, void*>> observers;
  int cursorCount = 0;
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
  if (queue.head == queue.messages.size()) {
    queue.messages.clear();
    queue.head = 0;
  }
  return true;
}

bool IsAltEnter(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && !event.key.repeat &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
         (event.key.keysym.mod & KMOD_ALT);
}

bool IsAltEnterRelease(const SDL_Event& event) {
  return event.type == SDL_KEYUP &&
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

void HandleEvent(const SDL_Event& event) {
  if (IsAltEnter(event)) {
    if (HWND window = TargetOf(event)) ToggleFullScreen(window);
    return;
  }
  if (IsAltEnterRelease(event)) return;
  auto observers = TheQueue().observers;  // an observer may remove itself
  for (auto& [observer, context] : observers) observer(event, context);
  HWND window = TargetOf(event);
  if (!window) return;
  WindowFacts facts;
  if (SDL_Window* sdl = SdlWindowOf(window))
    facts.hasFocus = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
  for (const WindowMessage& message : TranslateEvent(event, facts))
    Push({window, message.message, message.wParam, message.lParam});
}

void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void RunIdleHook() {
  if (IdleHook hook = TheQueue().idle) hook();
}

}  // namespace

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

bool RegisterClass(const char* className, WindowProc procedure) {
  if (!className || !*className || !procedure || FindClass(className)) return false;
  Classes().push_back({className, procedure});
  return true;
}

bool UnregisterClass(const char* className) {
  auto& classes = Classes();
  auto it = std::find_if(classes.begin(), classes.end(), [&](const WindowClassRecord& entry) {
    return text::CompareNoCase(entry.name, className ? className : "") == 0;
  });
  if (it == classes.end()) return false;
  classes.erase(it);
  return true;
}

HWND CreateWindow(const char* className, const char* title, int width, int height) {
  const WindowClassRecord* windowClass = FindClass(className);
  if (!windowClass) return nullptr;
  // The X11 class of the window is the window class's name (set before video starts).
  setenv("SDL_VIDEO_X11_WMCLASS", windowClass->name.c_str(), 0);
  if (!EnsureVideo()) return nullptr;
  if (width <= 0 || height <= 0) {
    width = 640;
    height = 400;
  }
  std::string utf8Title = text::AnsiToUtf8(title ? title : "");
  SDL_Window* sdl = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                         SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl) {
    std::fprintf(stderr, "SDL window could not be created: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(sdl, 320, 200);
  auto record = std::make_unique<WindowRecord>();
  record->sdl = sdl;
  record->procedure = windowClass->procedure;
  HWND handle = HandleOf(record.get());
  Windows().push_back(std::move(record));
  if (windowClass->procedure(handle, WM_CREATE, 0, 0) == -1) {
    SDL_DestroyWindow(sdl);
    Windows().remove_if([&](const auto& entry) { return HandleOf(entry.get()) == handle; });
    return nullptr;
  }
  return handle;
}

bool DestroyWindow(HWND window) {
  WindowRecord* record = RecordOf(window);
  if (!record || record->destroying) return false;
  record->destroying = true;
  record->procedure(window, WM_DESTROY, 0, 0);
  if (record->sdl) {
    // A renderer must not outlive its window; its owner notices the window id is gone.
    if (SDL_Renderer* renderer = SDL_GetRenderer(record->sdl)) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(record->sdl);
  }
  Windows().remove_if([&](const auto& entry) { return entry.get() == record; });
  return true;
}

bool ShowWindow(HWND window, int command) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return false;
  bool wasVisible = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) != 0;
  switch (command) {
    case SW_HIDE: SDL_HideWindow(sdl); break;
    case SW_SHOWMINIMIZED: SDL_ShowWindow(sdl); SDL_MinimizeWindow(sdl); break;
    case SW_RESTORE: SDL_RestoreWindow(sdl); SDL_ShowWindow(sdl); break;
    default: SDL_ShowWindow(sdl); break;
  }
  return wasVisible;
}

bool IsWindow(HWND window) { return window && RecordOf(window); }

HWND MainWindow() {
  for (auto& record : Windows())
    if (!record->destroying) return HandleOf(record.get());
  return nullptr;
}

SDL_Window* SdlWindowOf(HWND window) {
  WindowRecord* record = RecordOf(window);
  return record ? record->sdl : nullptr;
}

HWND WindowOfSdl(Uint32 sdlWindowId) {
  for (auto& record : Windows())
    if (record->sdl && SDL_GetWindowID(record->sdl) == sdlWindowId) return HandleOf(record.get());
  return nullptr;
}

void RaiseWindow(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(sdl);
  SDL_RaiseWindow(sdl);
}

void ToggleFullScreen(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  SDL_SetWindowFullscreen(sdl, IsFullScreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool IsFullScreen(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool PeekMessage(MSG& message) {
  RunIdleHook();
  PumpEvents();
  if (PopFront(message)) return true;
  Queue& queue = TheQueue();
  if (!queue.quitPosted) return false;
  queue.quitPosted = false;
  message = {nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0};
  return true;
}

bool GetMessage(MSG& message) {
  while (!PeekMessage(message)) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Event event;
      // A bounded wait, so raise requests of a second copy are answered while inactive.
      if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
    } else {
      SDL_Delay(10);
    }
  }
  return message.message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG& message) {
  WindowRecord* record = RecordOf(message.hwnd);
  if (!record || record->destroying) return 0;
  return record->procedure(message.hwnd, message.message, message.wParam, message.lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Push({window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  Queue& queue = TheQueue();
  queue.quitPosted = true;
  queue.quitCode = exitCode;
}

bool TakePendingQuit(int& exitCode) {
  Queue& queue = TheQueue();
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
  std::erase(observers, std::make_pair(observer, context));
}

void SetIdleHook(IdleHook hook) { TheQueue().idle = hook; }

int ShowCursor(bool show) {
  Queue& queue = TheQueue();
  queue.cursorCount += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(queue.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return queue.cursorCount;
}

}  // namespace plat::sdl

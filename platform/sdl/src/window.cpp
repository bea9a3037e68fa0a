/*
 * Emulates Win32-style window classes and windows on SDL. Classes are named procedures in a static
 * vector, windows are heap records in a static list, and an HWND is just the address of its
 * record, so every lookup by handle walks the list and a removed window's handle no longer
 * matches. CreateWindow resolves the class, starts video on first use and sends WM_CREATE;
 * DestroyWindow sends WM_DESTROY before freeing the SDL window and record; DispatchMessage routes
 * to the record's procedure until destruction begins.
 */
#include "talvek/sdl/window.h"

#include <stdlib.h>

#include <algorithm>
#include <vector>
#include <cstdio>
#include <list>
#include <memory>

#include "talvek/plat/text.h"
#include "internal.h"

namespace plat::sdl {
namespace {

struct WindowClassRecord {
  std::string name;
  WindowProc procedure;
};

// destroying blocks re-entry: DestroyWindow called again, even from inside WM_DESTROY, returns
// false, and DispatchMessage stops delivering to the window.
struct WindowRecord {
  SDL_Window* sdl = nullptr;
  WindowProc procedure = nullptr;
  bool destroying = false;
};

std::vector<WindowClassRecord>& Classes() {
  static std::vector<WindowClassRecord> classes;
  return classes;
}

// Records are held by unique_ptr, so each record's address, which is its handle, stays fixed while
// others are added or removed.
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

// Class names compare without case; a null name is searched for as the empty string, which
// RegisterClass never stores.
const WindowClassRecord* FindClass(const char* name) {
  for (const auto& entry : Classes())
    if (text::CompareNoCase(entry.name, name ? name : "") == 0) return &entry;
  return nullptr;
}

// How long a window may take to reach its full-screen size.
constexpr Uint64 kFullScreenPatienceMs = 1000;

}  // namespace

bool EnsureVideo() {
  // Video starts once; later calls return at once. The event subsystem is started with it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

bool RegisterClass(const char* className, WindowProc procedure) {
  // Null or empty names, null procedures and names already registered in any case are refused.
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
  // A zero or negative size in either direction gives the 640 x 400 default.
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
  // Windows start hidden; ShowWindow or ShowFullScreenOnTop makes them visible.
  SDL_SetWindowMinimumSize(sdl, 320, 200);
  ApplyCursorState();
  auto record = std::make_unique<WindowRecord>();
  record->sdl = sdl;
  record->procedure = windowClass->procedure;
  HWND handle = HandleOf(record.get());
  // The record is listed before WM_CREATE so the procedure can already use its handle; a -1 answer
  // tears it down again and yields null.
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
  // From here the handle is invalid: later calls with it find no record.
  Windows().remove_if([&](const auto& entry) { return entry.get() == record; });
  return true;
}

bool ShowWindow(HWND window, int command) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return false;
  // The result is the visibility before the command, as Win32 ShowWindow reports it.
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
  // The main window is the oldest one not being destroyed.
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
  // A minimised window is restored before it is raised.
  if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(sdl);
  SDL_RaiseWindow(sdl);
}

void ToggleFullScreen(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  // Toggles between windowed and desktop full screen, which keeps the display's resolution.
  SDL_SetWindowFullscreen(sdl, IsFullScreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ShowFullScreenOnTop(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  SDL_Rect screen;
  // Screen bounds are read before going full screen; without them the manual cover and the wait
  // below are skipped.
  bool knownScreen = SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &screen) == 0;
  SDL_SetWindowAlwaysOnTop(sdl, SDL_TRUE);
  SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(sdl);
  SDL_RaiseWindow(sdl);
  if (!knownScreen) return;
  // Without a window manager nobody carries the full-screen request out: the window then covers
  // the screen by its own place and size (with one, this only sets the size it leaves full
  // screen to).
  SDL_SetWindowBordered(sdl, SDL_FALSE);
  SDL_SetWindowPosition(sdl, screen.x, screen.y);
  SDL_SetWindowSize(sdl, screen.w, screen.h);
  // The window system resizes the window a little later; whoever draws next needs its final size.
  Uint64 deadline = SDL_GetTicks64() + kFullScreenPatienceMs;
  for (;;) {
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    // Stops when the size matches the screen or after kFullScreenPatienceMs, polling every 10 ms,
    // so a window system that never resizes blocks for about a second at most.
    if ((width == screen.w && height == screen.h) || SDL_GetTicks64() > deadline) return;
    SDL_Delay(10);
  }
}

bool IsFullScreen(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

LRESULT DispatchMessage(const MSG& message) {
  WindowRecord* record = RecordOf(message.hwnd);
  // Messages for unknown or dying windows are dropped with 0.
  if (!record || record->destroying) return 0;
  return record->procedure(message.hwnd, message.message, message.wParam, message.lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  // Only WM_CLOSE has a default action: destroying the window.
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

}  // namespace plat::sdl

#pragma once
// The game window on SDL and its message queue in the old platform's form: a window class with
// a procedure, a window that gets WM_CREATE while it is being created, a queue drained with
// PeekMessage/GetMessage and handed to the procedure with DispatchMessage, and WM_QUIT as a
// queue flag carrying the exit code.
//
// Every SDL event is first shown to the event observers (the game's input tables read it there)
// and is then translated into window messages. Alt+Enter toggles full screen and is seen by
// nobody else.
#include <SDL.h>

#include <string>

#include "talvek/plat/win32.h"

namespace plat::sdl {

using WindowProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Show commands the programs use.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// Window classes: a name and a procedure. Registering a name twice fails.
bool RegisterClass(const char* className, WindowProc procedure);
bool UnregisterClass(const char* className);

// Creates a hidden, resizable, high-DPI aware window of the class (640x400, twice the game's
// screen, when width or height is 0). WM_CREATE reaches the procedure before this returns; a
// procedure answering -1 fails the creation. Null on failure (unknown class, SDL error).
HWND CreateWindow(const char* className, const char* title, int width = 0, int height = 0);
// Sends WM_DESTROY to the procedure, then closes the window. False for an unknown window.
bool DestroyWindow(HWND window);
bool ShowWindow(HWND window, int command);
bool IsWindow(HWND window);
// The first live window (the game has one), or null.
HWND MainWindow();
SDL_Window* SdlWindowOf(HWND window);
HWND WindowOfSdl(Uint32 sdlWindowId);
// Brings a window to the front: restores it when minimised, then raises it.
void RaiseWindow(HWND window);
void ToggleFullScreen(HWND window);
bool IsFullScreen(HWND window);
// Shows the window over the whole screen (full screen at the desktop's size), above the others.
void ShowFullScreenOnTop(HWND window);
// Whether Alt+Enter switches full screen (it does unless switched off); off, it reaches the
// window procedure like any other key.
void SetFullScreenKey(bool enabled);

// The queue. PeekMessage removes and returns the next message, or WM_QUIT once a quit is posted
// and nothing else is waiting; false when the queue is empty. GetMessage waits for a message and
// returns false for WM_QUIT.
bool PeekMessage(MSG& message);
bool GetMessage(MSG& message);
LRESULT DispatchMessage(const MSG& message);
// The default handling: WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Takes a posted quit back (the message box keeps a pending quit away from its own loop).
bool TakePendingQuit(int& exitCode);

// Observers of every SDL event, called in the order they were added, before translation.
using EventObserver = void (*)(const SDL_Event& event, void* context);
void AddEventObserver(EventObserver observer, void* context);
void RemoveEventObserver(EventObserver observer, void* context);

// Called from the queue while it waits or polls (the single-instance channel checks for raise
// requests here). One hook; null removes it.
using IdleHook = void (*)();
void SetIdleHook(IdleHook hook);

// The cursor display counter: shown while it is 0 or more. Returns the new count.
int ShowCursor(bool show);
// Keeps the pointer inside the window, put at (x, y) of it; only our own window is affected,
// never the rest of the desktop. ReleaseCursor lets it go again.
void HoldCursor(HWND window, int x, int y);
void ReleaseCursor(HWND window);

// Makes sure SDL's video and event subsystems run; false (with SDL's error logged) when not.
bool EnsureVideo();

}  // namespace plat::sdl

#pragma once
// The program: start-up in its fixed order, the message pump with its active and inactive
// modes, the frame step (one logic tick or one drawn frame), and shutdown.
#include <cstdint>
#include <string>

#include "shell/options.h"
#include "talvek/plat/win32.h"

// Process-wide values.
extern HINSTANCE hInstance;
extern HWND mainWindow;
extern int32_t exitCode;
extern int32_t appActive;   // the last WM_ACTIVATEAPP: selects the pump's mode
extern int32_t closeQuits;  // while nonzero, WM_CLOSE posts the quit at once

constexpr const char* kWindowClass = "StormReach";
constexpr const char* kWindowTitle = "StormReach";
// The exit status of a run that could not start (bad demo file, no window, unusable game data).
constexpr int32_t kStartFailedExit = 1;

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum class PumpResult { Idle, Quit };
// Drains the queue: returns Idle when it is empty, Quit (exitCode set) at WM_QUIT. While the
// program is inactive it waits for messages instead.
PumpResult Pump();

// The whole run: start-up, the main loop, shutdown. The value the program returns.
int RunGame(const Options& options);

// Start-up and shutdown on their own (tests run the loop in between themselves).
bool StartUp(const Options& options);
// One turn of the main loop: the pump, then a frame step while active. False at the quit.
bool MainLoopStep();
// The main loop until the quit message.
void RunMainLoop();
void ShutDown();

#pragma once
// The player's program-wide state. One thread uses it all.
#include <memory>

#include "mci_window.h"
#include "options.h"
#include "talvek/media/video_screen.h"
#include "talvek/plat/win32.h"

namespace play {

inline constexpr const char* kWindowClass = "avi player - mci i mmi";
inline constexpr const char* kWindowTitle = "Title Avi_player";
inline constexpr const char* kVideoName = "logo.avi";
inline constexpr const char* kGameProgram = "halvard.exe";
inline constexpr int kFallbackZoom = 200;

// The program's own module; the platform has no handle to give, so it is an address of ours.
extern void* g_hMainInstance;
// Owner of the boxes and the window both routes draw in.
extern HWND g_hwndMain;
// The black backdrop: here the main window itself, which covers the whole screen.
extern HWND g_hwndBackdrop;
// The fallback route's video window; null when that route did not run.
extern std::unique_ptr<MciWindow> g_hwndMCIWnd;
// The stream route's screen; null outside that route.
extern std::unique_ptr<plat::media::VideoScreen> g_lpDDSPrimary;
extern Options g_options;

}  // namespace play

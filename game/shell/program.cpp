/*
 * Runs the game process. StartUp resets the global state, reads a demo, creates the window, checks
 * the data, applies the display preferences, starts the timer and creates theApp. RunMainLoop then
 * alternates Pump, which dispatches window messages, with FrameStep, which does one logic tick or
 * one drawn frame. ShutDown reports a time demo, finishes the demo file, destroys the app and
 * window, and stores a changed full-screen state. RunState holds the options, the demo session and
 * the frame and screenshot bookkeeping that the step functions share.
 */
#include "shell/program.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "common/data_files.h"
#include "murrel/eem.h"
#include "murrel/key_codes.h"
#include "pendra/palette.h"
#include "pendra/screen.h"
#include "pendra/video.h"
#include "player/friend.h"
#include "player/status_records.h"
#include "shell/data_check.h"
#include "shell/data_folder.h"
#include "shell/demo_session.h"
#include "shell/display_preferences.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "talvek/core.h"
#include "talvek/plat/sys.h"
#include "talvek/sdl/backend.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/single_instance.h"
#include "talvek/sdl/window.h"
#include "world/view.h"

HINSTANCE hInstance = nullptr;
HWND mainWindow = nullptr;
int32_t exitCode = 0;
int32_t appActive = 1;
int32_t closeQuits = 1;

namespace {

struct RunState {
  Options options;
  DemoSession demo;
  // The number of frames drawn since the last logic tick. It is written into a recording and paces
  // playback.
  int framesSinceTick = 0;
  bool screenshotPending = false;  // the frame after the chosen tick is being saved
  int64_t playbackStart = 0;
  DisplayPreferences display;
};

RunState run;

void DestroyApp() {
  if (theApp == nullptr) return;
  theApp->Destroy();
  delete theApp;
  theApp = nullptr;
}

// Fills the screen with black row by row, using pitch as the row stride, but only when a surface
// exists. It releases and presents the screen either way.
void ClearScreenOnce() {
  Screen* screen = Video::get_screen();
  if (screen->format != Screen::kNoSurface) {
    for (int row = 0; row < screen->height; ++row)
      for (int column = 0; column < screen->width; ++column)
        screen->pixels[static_cast<long>(row) * screen->pitch + column] = static_cast<uint8_t>(Color::black);
    screen->cleared[0] = screen->cleared[1] = 0;
  }
  Video::release_screen(0);
  Video::show_screen();
}

// The remembered display, changed by the command line. A headless run has no display to set
// and leaves the remembered one alone.
void SetUpDisplay(const Options& options) {
  if (options.headless) return;
  DisplayPreferences remembered = LoadDisplayPreferences();
  run.display = WithRequest(remembered, options.display);
  if (run.display != remembered) StoreDisplayPreferences(run.display);
  Video::set_scale_mode(run.display.scale);
  murrel::SetScreenshotKey(run.display.screenshotKey.c_str());
  if (run.display.fullScreen != plat::sdl::IsFullScreen(mainWindow)) plat::sdl::ToggleFullScreen(mainWindow);
}

// Alt+Enter may have changed the window since the start: the next run starts as this one ends.
void RememberDisplay() {
  if (run.options.headless || mainWindow == nullptr) return;
  bool fullScreen = plat::sdl::IsFullScreen(mainWindow);
  if (fullScreen == run.display.fullScreen) return;
  run.display.fullScreen = fullScreen;
  StoreDisplayPreferences(run.display);
}

uint32_t SeedFor(const Options& options, const Demo* demo) {
  // A demo's own seed comes first, so playback repeats the recorded run. Next comes --seed, and
  // otherwise the current time truncated to 32 bits.
  if (demo != nullptr) return demo->seed;
  if (options.seedGiven) return options.seed;
  return static_cast<uint32_t>(plat::sys::Now());
}

bool PrepareDemo(const Options& options, Demo& demo, bool& playing) {
  // --timedemo is taken before --playdemo; ParseOptions already rejects giving both.
  const std::string& file = !options.timeDemoFile.empty() ? options.timeDemoFile : options.playDemoFile;
  playing = !file.empty();
  if (!playing) return true;
  std::string error;
  if (ReadDemoFile(file, demo, error)) return true;
  std::fprintf(stderr, "halvard: %s\n", error.c_str());
  return false;
}

void AfterTick() {
  theApp->Tick();
  // Checked right after the tick, so the next Draw takes the shot. For example, --screenshot-at
  // 100 raises the request when ticks reaches 100.
  if (run.options.screenshotAt >= 0 && theApp->ticks == run.options.screenshotAt) {
    theApp->screenshotRequest = true;
    run.screenshotPending = true;
  }
}

void AfterDraw() {
  // Read before Draw because this Draw serves the request. Only afterwards is the file name
  // printed and, in a headless run, the quit posted.
  bool saving = run.screenshotPending;
  theApp->Draw();
  ++run.framesSinceTick;
  if (!saving) return;
  run.screenshotPending = false;
  std::printf("halvard: screenshot %s\n", Video::last_screenshot().c_str());
  std::fflush(stdout);
  if (run.options.headless) plat::sdl::PostQuitMessage(0);
}

void RunTick() {
  AfterTick();
  // The recording stores how many frames were drawn before each tick, then the count starts again.
  run.demo.RecordTick(run.framesSinceTick);
  run.framesSinceTick = 0;
}

void PlaybackStep() {
  // NextStep uses the frames drawn since the last tick to choose between drawing, ending, or
  // feeding the next recorded tick. The recorded input is injected before Eem::read, and the demo
  // advances only when a tick actually ran. In normal-speed play, a 1 ms sleep avoids spinning
  // while no tick is due.
  switch (run.demo.NextStep(run.framesSinceTick)) {
    case DemoSession::Step::Draw:
      AfterDraw();
      return;
    case DemoSession::Step::End:
      plat::sdl::PostQuitMessage(0);
      return;
    default:
      break;
  }
  run.demo.InjectNextTick();
  if (Eem::read() != 0) {
    AfterTick();
    run.framesSinceTick = 0;
    run.demo.TickDone();
  } else if (run.demo.GetMode() == DemoSession::Mode::Play) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// One step: a logic tick when one is due, else a drawn frame; never both.
void FrameStep() {
  if (run.demo.Playing()) {
    PlaybackStep();
    return;
  }
  if (Eem::read() != 0) RunTick();
  else AfterDraw();
}

bool StartFailed() {
  exitCode = kStartFailedExit;
  return false;
}

void PrintTimedemo() {
  double seconds = static_cast<double>(plat::sys::PerformanceCounter() - run.playbackStart) /
                   static_cast<double>(plat::sys::PerformanceFrequency());
  long ticks = theApp != nullptr ? theApp->ticks : 0;
  long frames = theApp != nullptr ? theApp->frames : 0;
  std::printf("timedemo: %ld ticks, %ld frames, %.3f seconds, %.1f ticks per second\n", ticks, frames, seconds,
              seconds > 0.0 ? ticks / seconds : 0.0);
  std::fflush(stdout);
}

}  // namespace

// WM_CLOSE quits only while closeQuits is nonzero. WM_DESTROY tears the app down before
// vqeWindowProc sees the message. When vqeWindowProc returns 0, its result is returned as is.
// Otherwise activation changes are stored in appActive and every other message goes to the default
// procedure.
LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && closeQuits != 0) plat::sdl::PostQuitMessage(0);
  if (message == WM_DESTROY) {
    DestroyApp();
    plat::sdl::PostQuitMessage(0);
  }
  long result = 0;
  if (vqeWindowProc(&result, window, message, wParam, lParam) == 0) return result;
  if (message == WM_DESTROY) {
    plat::sdl::PostQuitMessage(0);
    return 0;
  }
  if (message == WM_ACTIVATEAPP) {
    appActive = static_cast<int32_t>(wParam);
    return 0;
  }
  return plat::sdl::DefWindowProc(window, message, wParam, lParam);
}

// appActive is updated by GameWindowProc during dispatch, so the pump can switch from draining to
// waiting between two messages.
PumpResult Pump() {
  plat::sdl::MSG message;
  for (;;) {
    if (appActive != 0) {
      if (!plat::sdl::PeekMessage(message)) return PumpResult::Idle;
      if (message.message == WM_QUIT) {
        exitCode = static_cast<int32_t>(message.wParam);
        return PumpResult::Quit;
      }
    } else if (!plat::sdl::GetMessage(message)) {
      exitCode = static_cast<int32_t>(message.wParam);
      return PumpResult::Quit;
    }
    plat::sdl::DispatchMessage(message);
  }
}

// Every failure returns false. StartFailed also sets exitCode to kStartFailedExit, while a lost
// single-instance claim returns false and leaves exitCode unchanged.
bool StartUp(const Options& options) {
  Demo demo;
  bool playing = false;
  if (!PrepareDemo(options, demo, playing)) return StartFailed();
  // The headless drivers are chosen before the backend is installed and the window created.
  if (options.headless) plat::sdl::UseHeadlessDrivers();
  contracts::SetDataFolder(DataFolderFor(options));
  // A module handle of our own: the platform has none to give.
  static char module;
  hInstance = &module;
  if (!plat::sdl::ClaimSingleInstance(plat::sdl::MakeLocalInstanceChannel(kWindowClass, kWindowTitle))) return false;
  // What lives for the whole program starts at its start values with every start: a run's demo
  // assumes a fresh program, also when a test starts the game again in the same process.
  run = RunState{};
  friendMemory = FriendMemory{};
  statusRecords = StatusRecords{};
  viewState = ViewState{};
  run.options = options;
  plat::sdl::InstallBackend();
  if (!plat::sdl::RegisterClass(kWindowClass, &GameWindowProc)) return StartFailed();
  mainWindow = plat::sdl::CreateWindow(kWindowClass, kWindowTitle);
  if (mainWindow == nullptr) return StartFailed();
  // The engine has mounted its volumes now, so data inside them counts too.
  std::string dataProblem = FindDataProblem();
  if (!dataProblem.empty()) {
    vqeMessageBox(DataProblemMessage(dataProblem).c_str(), kWindowTitle, MB_ICONERROR);
    return StartFailed();
  }
  plat::sdl::ShowWindow(mainWindow, plat::sdl::SW_SHOWDEFAULT);
  SetUpDisplay(options);
  if (!options.timeDemoFile.empty()) {
    // As fast as it goes: no waiting for the clock or the display.
    Eem::set_step_mode(true);
    Video::set_synchronized(0);
  }
  Eem::start();
  ClearScreenOnce();
  plat::sdl::ShowCursor(false);
  // The seed is fixed before Init, so the app is built from it, and a recording stores the same
  // value.
  uint32_t seed = SeedFor(options, playing ? &demo : nullptr);
  // Level 0 is the title; a level number goes straight into that level.
  int level = playing ? demo.level : options.warp;
  frontEndValues = FrontEndValues{};
  // --warp 3 gives levelIndex 2 and warpLevel 2. Level 0 gives levelIndex 0 and warpLevel -1.
  frontEndValues.levelIndex = level > 0 ? level - 1 : 0;
  theApp = new GameApp;
  theApp->Init(seed);
  theFrontEnd->warpLevel = level - 1;
  if (playing) {
    // The flag is true only for --timedemo.
    run.demo.StartPlayback(std::move(demo), !options.timeDemoFile.empty());
    run.playbackStart = plat::sys::PerformanceCounter();
  } else if (!options.recordFile.empty()) {
    run.demo.StartRecording(options.recordFile, level, seed);
  }
  return true;
}

bool MainLoopStep() {
  if (Pump() == PumpResult::Quit) return false;
  if (appActive != 0) FrameStep();
  return true;
}

void RunMainLoop() {
  while (MainLoopStep()) {
  }
}

// Also runs after a failed start, so each step copes with parts that never came up: the demo may
// be idle, and theApp and mainWindow may be null. RememberDisplay reads the window, so it runs
// before DestroyWindow.
void ShutDown() {
  if (run.demo.GetMode() == DemoSession::Mode::Time) PrintTimedemo();
  std::string error;
  if (!run.demo.Finish(error)) std::fprintf(stderr, "halvard: %s\n", error.c_str());
  DestroyApp();
  RememberDisplay();
  if (mainWindow != nullptr) plat::sdl::DestroyWindow(mainWindow);
  mainWindow = nullptr;
  plat::sdl::UnregisterClass(kWindowClass);
  Video::shutdown();
  plat::sdl::ReleaseSingleInstance();
}

int RunGame(const Options& options) {
  if (!StartUp(options)) {
    ShutDown();
    return exitCode;
  }
  RunMainLoop();
  ShutDown();
  return exitCode;
}

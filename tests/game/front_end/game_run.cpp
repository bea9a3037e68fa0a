/*
 * Runs the whole game headless for the front-end tests. PrepareGameData builds ./data from the
 * staged game. A GameRun starts the game with a step-mode clock and a fixed seed, and its
 * destructor shuts it down again. Each Tick replays window input words and then steps the main
 * loop until the application's tick counter moves, plus one more frame. Press, MoveTo and Click
 * turn keys and screen pixels into those words, mapping pixels through the current screen view.
 * State, SubState and Selected read the front end directly and return sentinels when it is
 * missing.
 */
#include "game_run.h"

#include <filesystem>
#include <fstream>

#include "common/screen_view.h"
#include "murrel/eem.h"
#include "murrel/input_state.h"
#include "pendra/video.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/program.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/window.h"
#include "world/level_list.h"

namespace front_end_test {
namespace fs = std::filesystem;

namespace {

// TALVEK_BINARY_DIR is a build-time macro, so the staged data is found under the build tree.
std::string Staged() { return std::string(TALVEK_BINARY_DIR) + "/stage/game/data"; }

// The window point that shows screen pixel (x, y).
std::pair<int, int> WindowPoint(int x, int y) {
  contracts::ScreenView view = contracts::GetScreenView();
  // Before a view has a size, the screen point is passed through unchanged.
  if (view.width <= 0 || view.height <= 0) return {x, y};
  // (2x + 1) / 640 is the centre of pixel x on a 320-wide screen; for a 640-wide view at 0, pixel
  // 10 maps to 21 * 640 / 640 = 21, the second of the window pixels 20 and 21 that show it.
  return {view.x + (2 * x + 1) * view.width / 640, view.y + (2 * y + 1) * view.height / 400};
}

// The "x:y" form that the mouse words take.
std::string Point(int x, int y) {
  auto [wx, wy] = WindowPoint(x, y);
  return std::to_string(wx) + ":" + std::to_string(wy);
}

}  // namespace

bool PrepareGameData() {
  // Returns before touching ./data, so an unstaged build leaves an earlier copy in place.
  if (!fs::is_directory(Staged() + "/sprites")) return false;
  // Removed first so that files rewritten by an earlier test do not reach this one.
  fs::remove_all("data");
  fs::create_directory("data");
  for (const fs::directory_entry& entry : fs::directory_iterator(Staged())) {
    fs::path target = fs::path("data") / entry.path().filename();
    // Folders are linked rather than copied; only top-level files are real copies, so
    // WriteDataFile can change them without touching the staged game.
    if (entry.is_directory()) fs::create_directory_symlink(entry.path(), target);
    else fs::copy_file(entry.path(), target);
  }
  return true;
}

void WriteDataFile(const std::string& name, const std::string& text) {
  // Truncates, so the text replaces the whole file.
  std::ofstream(fs::path("data") / name, std::ios::binary | std::ios::trunc) << text;
}

GameRun::GameRun(Options options) {
  int ignored;
  // Any quit still pending from an earlier run is taken and dropped, and input is cleared, so
  // nothing left over ends or steers this run.
  plat::sdl::TakePendingQuit(ignored);
  murrel::Input().Clear();
  Eem::set_step_mode(true);
  // These four fields overwrite whatever the caller set; recordFile, timeDemoFile and warp pass
  // through.
  options.headless = true;
  options.dataFolder = "data";
  options.seedGiven = true;
  options.seed = 1;
  started_ = StartUp(options);
  running_ = started_;
  Video::set_synchronized(0);
}

GameRun::~GameRun() {
  ShutDown();
  Eem::set_step_mode(false);
  murrel::Input().Clear();
}

// Once the main loop reports an end, running_ stays false and no further steps are made.
bool GameRun::Step() {
  if (running_ && !MainLoopStep()) running_ = false;
  return running_;
}

bool GameRun::Tick(const std::vector<std::string>& words) {
  // Assigns false and returns it, so a run whose application has gone reads as stopped from then
  // on.
  if (!running_ || theApp == nullptr) return running_ = false;
  for (const std::string& word : words) plat::sdl::ReplayInput(word);
  long ticks = theApp->ticks;
  // Steps until the tick counter changes, so frames drawn without a tick, as while paused, do not
  // end the tick early.
  while (Step() && theApp != nullptr && theApp->ticks == ticks) {
  }
  // The frame after the tick, where the front end finishes what the tick asked for.
  return Step();
}

bool GameRun::TickUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    // done is checked before each tick, and again when the game quits, so a condition such as "no
    // longer running" still reports true.
    if (done()) return true;
    if (!Tick()) return done();
  }
  return done();
}

void GameRun::Ticks(int count) {
  // Stops at the first tick on which the game quits.
  for (int i = 0; i < count && Tick(); ++i) {
  }
}

bool GameRun::Press(SDL_Keycode key) {
  std::string code = std::to_string(key);
  // Down and up go in one tick, so the key is struck and not held.
  return Tick({"kd:" + code + ":0", "ku:" + code + ":0"});
}

bool GameRun::MoveTo(int screenX, int screenY) { return Tick({"mm:" + Point(screenX, screenY)}); }

bool GameRun::Click(int screenX, int screenY) {
  std::string at = Point(screenX, screenY);
  // The move comes first, so the button acts at the new point.
  return Tick({"mm:" + at, "bd:1:" + at, "bu:1:" + at});
}

int State() { return theFrontEnd != nullptr ? theFrontEnd->state : -1; }
// -100 when there is no front end or no level list, even in the options states, which read the
// options menu instead.
int SubState() {
  if (theFrontEnd == nullptr || theFrontEnd->levels == nullptr) return -100;
  bool options = theFrontEnd->state == kStateOptions || theFrontEnd->state == kStateInGameOptions;
  return options ? theFrontEnd->optionsMenu->subState : theFrontEnd->levels->subState;
}
int Selected() {
  if (theFrontEnd == nullptr || theFrontEnd->levels == nullptr) return -100;
  bool options = theFrontEnd->state == kStateOptions || theFrontEnd->state == kStateInGameOptions;
  return options ? theFrontEnd->optionsMenu->selected : theFrontEnd->levels->selected;
}

}  // namespace front_end_test

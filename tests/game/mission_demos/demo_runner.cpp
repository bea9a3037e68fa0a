#include "demo_runner.h"

#include <cstdio>

#include "flight_bot.h"
#include "murrel/eem.h"
#include "murrel/input_state.h"
#include "pendra/video.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/program.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/window.h"
#include "world/game_world.h"

namespace {

Options BaseOptions() {
  Options options;
  options.headless = true;
  options.dataFolder = StagedData();
  options.seedGiven = true;
  options.seed = 1;
  options.warp = 1;
  return options;
}

// Runs the main loop from StartUp to ShutDown; `afterTick` runs after every tick of play.
bool Run(const Options& options, const std::function<bool()>& afterTick) {
  int ignored;
  plat::sdl::TakePendingQuit(ignored);
  frontEndValues = FrontEndValues{};
  // Keys still down at the end of an earlier run in this process must not reach this one.
  murrel::Input().Clear();
  if (!StartUp(options)) {
    ShutDown();
    return false;
  }
  // As fast as it goes: no waiting for the display.
  Video::set_synchronized(0);
  long seen = 0;
  while (MainLoopStep()) {
    if (theApp == nullptr || theApp->ticks == seen) continue;
    seen = theApp->ticks;
    if (theWorld == nullptr) continue;
    if (!afterTick()) break;
  }
  ShutDown();
  return true;
}

}  // namespace

std::string StagedData() { return std::string(TALVEK_BINARY_DIR) + "/stage/game/data"; }

bool RecordRun(const std::string& demoFile, int level, const InputSource& input, const TickWatch& watch,
               long maxTicks) {
  Options options = BaseOptions();
  options.recordFile = demoFile;
  options.warp = level;
  Eem::set_step_mode(true);
  bool ran = Run(options, [&] {
    if (!watch() || theApp->ticks >= maxTicks) return false;
    for (const std::string& word : input()) plat::sdl::ReplayInput(word);
    return true;
  });
  Eem::set_step_mode(false);
  return ran;
}

bool RecordFlight(const std::string& demoFile, FlightBot& bot, const TickWatch& watch, long maxTicks) {
  return RecordRun(demoFile, 1, [&] { return bot.NextInput(); }, watch, maxTicks);
}

bool PlayFlight(const std::string& demoFile, const TickWatch& watch) {
  Options options = BaseOptions();
  options.timeDemoFile = demoFile;
  bool ran = Run(options, watch);
  Eem::set_step_mode(false);
  std::fflush(stdout);
  return ran;
}

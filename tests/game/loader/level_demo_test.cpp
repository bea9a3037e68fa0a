// A demo of the first level replayed headless: the ship flies from the start location to the
// right through three more locations of the cave, and the run ends where the recording did.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "game_data_support.h"
#include "loader_test_support.h"
#include "murrel/eem.h"
#include "player/player_ship.h"
#include "shell/demo.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/program.h"
#include "talvek/sdl/window.h"
#include "world/world_hooks.h"

namespace {

constexpr int kDemoTicks = 260;
constexpr int kPressAt = 40;  // the ship has arrived by then

std::vector<std::pair<int, int>> visited;
void (*shipControls)() = nullptr;

// The world's first step, watched: every location the ship plays in, in order.
void WatchLocations() {
  if (shipControls != nullptr) shipControls();
  std::pair<int, int> here{theWorld->row, theWorld->column};
  if (theWorld->current != nullptr && (visited.empty() || visited.back() != here)) visited.push_back(here);
}

Demo FlyRightDemo() {
  Demo demo;
  demo.level = 1;
  demo.seed = 11;
  demo.ticks.assign(kDemoTicks, DemoTick{1, {}});
  demo.ticks[kPressAt].events = {"kd:" + std::to_string(SDLK_RIGHT) + ":0"};
  demo.ticks[kDemoTicks - 1].events = {"ku:" + std::to_string(SDLK_RIGHT) + ":0"};
  return demo;
}

struct EndState {
  std::vector<std::pair<int, int>> visited;
  int x = 0, y = 0, shipState = -1, hull = 0;
  long ticks = 0;
  bool operator==(const EndState&) const = default;
};

class LevelDemo : public testing::Test {
 protected:
  void SetUp() override {
    if (!loader_test::UseGameData()) FAIL() << "the build has not made the assets";
    ASSERT_TRUE(loader_test::GenerateGameLevel("level01", 1));
    std::string error;
    ASSERT_TRUE(WriteDemoFile("fly_right.demo", FlyRightDemo(), error)) << error;
  }

  // Plays the demo as fast as it goes and notes where the run ended.
  EndState Replay() {
    int ignored;
    plat::sdl::TakePendingQuit(ignored);
    frontEndValues = FrontEndValues{};
    visited.clear();
    Options options;
    options.headless = true;
    options.timeDemoFile = "fly_right.demo";
    EndState end;
    testing::internal::CaptureStdout();
    if (StartUp(options)) {
      shipControls = worldHooks.playerControls;
      worldHooks.playerControls = &WatchLocations;
      while (MainLoopStep()) {
      }
      end.visited = visited;
      end.ticks = theApp != nullptr ? theApp->ticks : 0;
      if (PlayerShip* ship = CurrentShip()) {
        end.x = ship->obj->x;
        end.y = ship->obj->y;
        end.shipState = ship->shipState;
        end.hull = ship->hull;
      }
    }
    ShutDown();
    testing::internal::GetCapturedStdout();
    Eem::set_step_mode(false);
    return end;
  }
};

TEST_F(LevelDemo, TheShipFliesFromTheStartThroughThreeLocations) {
  EndState end = Replay();
  std::vector<std::pair<int, int>> path = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
  EXPECT_EQ(end.visited, path) << "the start location and three more along the top of the cave";
  EXPECT_EQ(end.ticks, kDemoTicks);
  EXPECT_EQ(end.shipState, kShipFlying) << "the ship is still in one piece";
  EXPECT_GT(end.hull, 0) << "the flies of the caves it crossed bumped it, but it flew on";
  EXPECT_GT(end.x, 100);
  EXPECT_LT(end.x, 300) << "short of the closed right wall of the last location";
  EXPECT_GT(end.y, 58);
  EXPECT_LT(end.y, 146) << "level with the openings it flew through";
  EXPECT_EQ(Replay(), end) << "a second replay ends in the same place";
}

// The whole run, as a player starts it: the marker file "save_it" in the data folder makes the
// level start write a new level file; without it the stored one is played.
TEST_F(LevelDemo, TheSaveItMarkerMakesARunWriteANewLevelFile) {
  std::string stored = loader_test::ReadFile("level01/level") + "# stored\n";
  loader_test::WriteFile("level01/level", stored);
  auto run = [] {
    int ignored;
    plat::sdl::TakePendingQuit(ignored);
    frontEndValues = FrontEndValues{};
    Options options;
    options.headless = true;
    options.seedGiven = true;
    options.seed = 5;
    options.warp = 1;  // straight into the first level, as the menus' new game leads
    options.screenshotAt = 6;  // the level has started by then
    Eem::set_step_mode(true);
    testing::internal::CaptureStdout();
    int status = RunGame(options);
    testing::internal::GetCapturedStdout();
    Eem::set_step_mode(false);
    return status;
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loader_test::ReadFile("level01/level"), stored);
  loader_test::WriteFile("save_it", "");
  EXPECT_EQ(run(), 0);
  std::string written = loader_test::ReadFile("level01/level");
  EXPECT_NE(written, stored);
  EXPECT_EQ(written.rfind("#TO JEST PIERWSZY WYGENEROWANY LEVEL\n", 0), 0u);
  std::filesystem::remove("save_it");
}

}  // namespace

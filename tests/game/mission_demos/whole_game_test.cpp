// The whole game, from the first level to the closing text: the recorded run of every level played
// back headless in order. Each run starts at its level as a warp does, ends in the level's end
// (the exit, the mission or the boss) and hands the front end on to the next level; after the last
// one the closing text comes.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_runner.h"
#include "flight_log.h"
#include "shell/front_end.h"

namespace {

const std::string kFixtures = std::string(TALVEK_FIXTURES_DIR) + "/demos/";

// Every level's run to its end, in play order.
const char* const kLevelRuns[] = {
    "level01_exit.demo",     "level02_mission.demo", "level03_mission.demo", "level04_exit.demo",
    "level05_mission.demo",  "level06_mission.demo", "level07_mission.demo", "level08_mission.demo",
    "level09_mission.demo",  "level10_boss.demo",
};
constexpr int kLevels = 10;

struct LevelRun {
  FlightLog flight;
  int state = -1;  // the front end's state when the run ended
};

// A run goes on while its level is played and stops at the first tick of the next.
LevelRun PlayLevel(const std::string& file, int levelIndex) {
  LevelRun run;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(PlayFlight(file, [&] {
    run.flight.Observe();
    run.state = theFrontEnd != nullptr ? theFrontEnd->state : -1;
    return run.flight.levelIndex == levelIndex;
  }));
  testing::internal::GetCapturedStdout();
  return run;
}

TEST(WholeGame, EveryLevelsRunEndsItsLevelAndTheLastOneBringsTheClosingText) {
  ASSERT_TRUE(std::filesystem::exists(StagedData() + "/levels")) << "build the stage_game target first";
  ASSERT_EQ(std::size(kLevelRuns), static_cast<size_t>(kLevels)) << "a run for every level";
  for (int index = 0; index < kLevels; ++index) {
    std::string file = kFixtures + kLevelRuns[index];
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    LevelRun run = PlayLevel(file, index);
    EXPECT_TRUE(run.flight.bannerShown) << run.flight.Summary();
    ASSERT_EQ(run.flight.levelIndex, index + 1) << "the front end went on: " << run.flight.Summary();
    if (index + 1 == kLevels) {
      EXPECT_EQ(run.state, kStateClosing) << "the closing text after the last level";
    }
  }
}

}  // namespace

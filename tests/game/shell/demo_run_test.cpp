// Whole runs in the test program: a recorded run plays back to its end, a timedemo reports its
// figures, and input recorded in a demo reaches the game again.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../world/world_test_support.h"
#include "murrel/eem.h"
#include "shell/demo.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/program.h"
#include "talvek/sdl/window.h"

namespace {

// Writes a one-level list and a level holding a single object, so every run has something to load.
class DemoRun : public testing::Test {
 protected:
  void SetUp() override {
    world_test::WriteFile("levels", "levels:\nlev,Test,none,0\n");
    world_test::WriteFile("lev/level", "[LOC_0_0]\naction_plane:\nt_zero,10,10,sprA,0,0,0,0,0\n");
    int ignored;
    // Drops any quit request left pending by an earlier run in this process; RunGame would
    // otherwise find it waiting.
    plat::sdl::TakePendingQuit(ignored);
    frontEndValues = FrontEndValues{};
  }
  // The step mode is a static switch, so it is reset to keep it from leaking into later tests.
  void TearDown() override { Eem::set_step_mode(false); }
  int Run(Options options) {
    options.headless = true;
    int ignored;
    plat::sdl::TakePendingQuit(ignored);
    return RunGame(options);
  }
};

TEST_F(DemoRun, ARecordedRunPlaysBackToItsEndAndTheTimedemoPrintsItsFigures) {
  Eem::set_step_mode(true);
  Options record;
  record.seedGiven = true;
  record.seed = 77;
  record.recordFile = "run.demo";
  record.warp = 1;
  // The screenshot tick ends the recording, which is why the demo holds exactly 30 tick lines.
  record.screenshotAt = 30;
  EXPECT_EQ(Run(record), 0);
  Demo demo;
  std::string error;
  ASSERT_TRUE(ReadDemoFile("run.demo", demo, error)) << error;
  EXPECT_EQ(demo.level, 1);
  EXPECT_EQ(demo.seed, 77u);
  EXPECT_EQ(demo.ticks.size(), 30u) << "one line per tick until the screenshot ended the run";

  Options timed;
  timed.timeDemoFile = "run.demo";
  testing::internal::CaptureStdout();
  // Playing back the recorded file as a timedemo must report the same 30 ticks on stdout.
  EXPECT_EQ(Run(timed), 0);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("timedemo: 30 ticks, "), std::string::npos) << output;
  EXPECT_NE(output.find("ticks per second"), std::string::npos) << output;
}

TEST_F(DemoRun, InputInADemoReachesTheGame) {
  Demo demo;
  demo.level = 1;
  demo.seed = 3;
  std::string pause = std::to_string(SDLK_PAUSE);
  for (int tick = 0; tick < 40; ++tick) demo.ticks.push_back({1, {}});
  // Tick 20 gets a Pause key down and up, written in the same "kd:code:0" / "ku:code:0" word form
  // used for replayed input.
  demo.ticks[20].events = {"kd:" + pause + ":0", "ku:" + pause + ":0"};
  std::string error;
  ASSERT_TRUE(WriteDemoFile("pause.demo", demo, error)) << error;
  Options play;
  play.timeDemoFile = "pause.demo";
  testing::internal::CaptureStdout();
  Run(play);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(frontEndValues.paused, 1) << "the recorded Pause key paused the game";
}

TEST_F(DemoRun, ABrokenDemoStopsTheStartWithItsReason) {
  world_test::WriteFile("broken.demo", "HALVARD-DEMO 1\nlevel 1\nseed 1\nq\n");
  Options play;
  play.playDemoFile = "broken.demo";
  testing::internal::CaptureStderr();
  Run(play);
  std::string output = testing::internal::GetCapturedStderr();
  EXPECT_NE(output.find("broken.demo"), std::string::npos) << output;
  EXPECT_NE(output.find("line 4"), std::string::npos) << output;
}

}  // namespace

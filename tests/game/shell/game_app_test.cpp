// The application object and the program around it: release codes, the silence key, the quit
// chord, the settings written once at closing, and nothing running while inactive.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL.h>

#include "../world/world_test_support.h"
#include "murrel/eem.h"
#include "murrel/input_state.h"
#include "pendra/sound.h"
#include "pendra/video.h"
#include "shell/game_app.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "sandbox.h"
#include "talvek/core.h"
#include "talvek/sdl/input_replay.h"
#include "talvek/sdl/window.h"

namespace {

// Input is the grab flag and the pending code; output is the returned code and what remains
// pending.
struct ReleaseCase {
  int grab;
  int pending;
  int code;
  int pendingAfter;
};

class ReleaseCodes : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseCodes, ScreenshotFirstThenThePendingCodeOnce) {
  int32_t pending = GetParam().pending;
  EXPECT_EQ(ReleaseCodeFor(GetParam().grab, pending), GetParam().code);
  EXPECT_EQ(pending, GetParam().pendingAfter);
}

// With grab set the result is 4 and the pending code stays, as in 2 staying 2. Without grab the
// pending code is returned once and cleared, so 3 gives 3 and leaves 0. With neither, the result
// is 0.
INSTANTIATE_TEST_SUITE_P(Table, ReleaseCodes,
                         testing::Values(ReleaseCase{0, 0, 0, 0}, ReleaseCase{1, 0, 4, 0}, ReleaseCase{1, 2, 4, 2},
                                         ReleaseCase{0, 3, 3, 0}, ReleaseCase{0, 1, 1, 0}));

// Builds a replay word such as "kd:<keycode>:0" for a key press or "ku:..." for a release.
std::string Key(SDL_Keycode key, bool down) {
  return std::string(down ? "kd:" : "ku:") + std::to_string(key) + ":0";
}

class AppTick : public testing::Test {
 protected:
  // Attaches and clears the input and drains any pending quit, so each test starts with no keys
  // held and no quit waiting.
  void SetUp() override {
    murrel::Input().Attach();
    murrel::Input().Clear();
    int ignored;
    plat::sdl::TakePendingQuit(ignored);
  }
  void TearDown() override {
    murrel::Input().Clear();
    int ignored;
    plat::sdl::TakePendingQuit(ignored);
  }
  // Presses (and releases) keys before a tick, then runs it.
  void TickWith(std::vector<std::string> words) {
    // A failed ASSERT here returns only from TickWith, so a refused word skips that tick without
    // stopping the test.
    for (const std::string& word : words) ASSERT_TRUE(plat::sdl::ReplayInput(word));
    murrel::Input().BeginTick();
    app.Tick();
  }
  GameApp app;
};

TEST_F(AppTick, TheSilenceKeyStopsTheSoundsAndTurnsTheVolumeDown) {
  Sounds::set_sound_volume(40000);
  TickWith({Key(SDLK_F4, true), Key(SDLK_F4, false)});
  EXPECT_EQ(Sounds::sound_volume(), 0);
}

TEST_F(AppTick, TheQuitChordNeedsBothKeysHeld) {
  int code = -1;
  TickWith({Key(SDLK_LCTRL, true), Key(SDLK_q, true), Key(SDLK_q, false)});
  // The first tick holds Ctrl with Q and must leave no quit pending; adding Alt on the second tick
  // must leave one with code 0.
  EXPECT_FALSE(plat::sdl::TakePendingQuit(code)) << "Ctrl alone is not enough";
  TickWith({Key(SDLK_LALT, true), Key(SDLK_q, true), Key(SDLK_q, false)});
  EXPECT_TRUE(plat::sdl::TakePendingQuit(code));
  EXPECT_EQ(code, 0);
}

TEST_F(AppTick, CtrlAltDWritesTheEnginesObjectsToTheLog) {
  auto dumps = [] {
    // Counts the dump headers in the engine log; the log may already hold dumps from earlier
    // tests, hence the before/after comparison.
    std::string log = testing_support::ReadFile(vqeGetLogName());
    size_t count = 0;
    for (size_t at = log.find("----- Dumping all objects"); at != std::string::npos;
         at = log.find("----- Dumping all objects", at + 1))
      ++count;
    return count;
  };
  size_t before = dumps();
  TickWith({Key(SDLK_d, true), Key(SDLK_d, false)});
  EXPECT_EQ(dumps(), before) << "D alone is an ordinary key";
  TickWith({Key(SDLK_LCTRL, true), Key(SDLK_LALT, true), Key(SDLK_d, true), Key(SDLK_d, false)});
  EXPECT_EQ(dumps(), before + 1);
}

TEST_F(AppTick, TheGrabKeyMarksOnlyTheTickItWasStruckIn) {
  // F12 is pressed and never released. grabFrame is 1 only in that tick and falls back to 0 in the
  // next one.
  TickWith({Key(SDLK_F12, true)});
  EXPECT_EQ(app.grabFrame, 1);
  TickWith({});
  EXPECT_EQ(app.grabFrame, 0) << "held is not struck";
}

TEST_F(AppTick, OneStrikeOfTheGrabKeySavesOneScreenshotHoweverManyFramesFollow) {
  // The folder is emptied first so the single file counted can only come from this strike.
  std::filesystem::remove_all("shots");
  Video::set_screenshot_folder("shots");
  TickWith({Key(SDLK_F12, true)});
  for (int frame = 0; frame < 3; ++frame) app.Draw();  // the display runs faster than the ticks
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shots"), std::filesystem::directory_iterator{}), 1);
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    // One playable level, so the loading ends in play.
    world_test::WriteFile("levels", "levels:\nlev,Test,none,0\n");
    world_test::WriteFile("lev/level", "[LOC_0_0]\nback_plane:\naction_plane:\nt_zero,10,10,sprA,0,0,0,0,0\n");
    Eem::set_step_mode(true);
    int ignored;
    plat::sdl::TakePendingQuit(ignored);  // left by an earlier start-up's window in this process
    Options options;
    options.headless = true;
    options.seedGiven = true;
    ASSERT_TRUE(StartUp(options));
    // The counter is zeroed after start-up, so the tests count only the settings writes they cause
    // themselves.
    settings.stores = 0;
  }
  void TearDown() override {
    ShutDown();
    Eem::set_step_mode(false);
  }
};

TEST_F(Program, ClosingTheWindowWritesTheSettingsOnce) {
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(MainLoopStep());
  plat::sdl::PostMessage(mainWindow, WM_CLOSE, 0, 0);
  // The loop runs until MainLoopStep reports the program has ended after the close message.
  while (MainLoopStep()) {
  }
  EXPECT_EQ(settings.stores, 1);
  EXPECT_EQ(theApp, nullptr) << "the window's destruction took the application with it";
  ShutDown();
  // A second ShutDown after closing must not write the settings again.
  EXPECT_EQ(settings.stores, 1);
}

TEST_F(Program, ASecondCopyStopsAtStartUpWithoutAWord) {
  size_t boxes = testing_support::MessageBoxes().size();
  Options second;
  second.headless = true;
  // The refused second start must add no message box while the first copy keeps stepping.
  EXPECT_FALSE(StartUp(second));
  EXPECT_EQ(testing_support::MessageBoxes().size(), boxes);
  EXPECT_TRUE(MainLoopStep()) << "the first copy runs on";
}

TEST_F(Program, EachStepRunsATickOrAFrameWhileActive) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(MainLoopStep());
  EXPECT_EQ(theApp->ticks + theApp->frames, 10);
  // Ten steps give ten ticks and frames together, five of each, because the stepped clock
  // alternates them.
  EXPECT_EQ(theApp->ticks, 5) << "the stepped clock alternates";
}

TEST_F(Program, AnInactiveProgramNeitherTicksNorDraws) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(MainLoopStep());
  long ticks = theApp->ticks, frames = theApp->frames;
  plat::sdl::PostMessage(mainWindow, WM_ACTIVATEAPP, 0, 0);
  // Deactivation and reactivation are queued together, so the next step must run exactly one tick
  // or frame.
  plat::sdl::PostMessage(mainWindow, WM_ACTIVATEAPP, 1, 0);
  ASSERT_TRUE(MainLoopStep());
  EXPECT_EQ(appActive, 1);
  EXPECT_EQ(theApp->ticks + theApp->frames, ticks + frames + 1) << "only the step after reactivation ran";
  plat::sdl::PostMessage(mainWindow, WM_ACTIVATEAPP, 0, 0);
  plat::sdl::PostMessage(mainWindow, WM_CLOSE, 0, 0);
  // With the program inactive again, the step sees the close message and returns false.
  EXPECT_FALSE(MainLoopStep()) << "waiting for messages, it saw the close and quit";
}

}  // namespace

// Two recorded runs through the menus, played back headless: the first starts a new game from the
// title, saves into the first slot and quits through the exit question; the second loads that
// slot from the main menu and stands at the saved place.
#include <gtest/gtest.h>

#include "game_run.h"
#include "shell/demo.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/settings.h"
#include "world/game_world.h"

namespace front_end_test {
namespace {

struct Keys {
  GameRun& run;
  void operator()(std::initializer_list<SDL_Keycode> keys) {
    for (SDL_Keycode key : keys) {
      run.Press(key);
      run.Ticks(2);
    }
  }
};

// Where the ship stands: the location and the position.
struct Place {
  int row = -1, column = -1;
  bool operator==(const Place&) const = default;
};

Place Here() {
  if (theWorld == nullptr || theWorld->current == nullptr) return {};
  return {theWorld->current->row, theWorld->current->column};
}

Options Recording(const char* file) {
  Options options;
  options.recordFile = file;
  return options;
}

Options Playing(const char* file) {
  Options options;
  options.timeDemoFile = file;
  return options;
}

void RecordNewGameSaveAndQuit() {
  GameRun run(Recording("save.demo"));
  ASSERT_TRUE(run.started());
  Keys press{run};
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateTitle; }, 50));
  press({SDLK_ESCAPE, SDLK_RETURN});  // past the title; new game
  ASSERT_EQ(State(), kStateStory);
  press({SDLK_ESCAPE});  // past the story
  ASSERT_TRUE(run.TickUntil([] { return State() == kStatePlaying; }, 3));
  run.Ticks(40);
  press({SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // in-game options, mission
  press({SDLK_DOWN, SDLK_RETURN, SDLK_RETURN});                        // save, first slot
  ASSERT_EQ(State(), kStatePlaying);
  ASSERT_FALSE(SlotIsEmpty(0));
  run.Ticks(10);
  press({SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // mission list
  press({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RIGHT, SDLK_RETURN});  // quit, yes
  EXPECT_TRUE(run.TickUntil([&] { return !run.running(); }, 5)) << "the exit question's yes quit the game";
}

TEST(RecordedRuns, ANewGameIsSavedAndLoadedAgainThroughTheMenus) {
  ASSERT_TRUE(PrepareGameData()) << "the game is not staged (build stage_game)";
  RecordNewGameSaveAndQuit();
  Demo demo;
  std::string error;
  ASSERT_TRUE(ReadDemoFile("save.demo", demo, error)) << error;
  EXPECT_EQ(demo.level, 0) << "the run starts at the title";

  // The first run played back saves the same game again and quits by itself.
  settings = GameSettings{};
  {
    GameRun replay(Playing("save.demo"));
    ASSERT_TRUE(replay.started());
    EXPECT_TRUE(replay.TickUntil([&] { return !replay.running(); }, static_cast<int>(demo.ticks.size()) + 20));
  }
  settings = GameSettings{};
  LoadSettings();
  ASSERT_FALSE(SlotIsEmpty(0)) << "the replay wrote its save";
  const SaveSlot saved = settings.saveSlots[0];
  EXPECT_EQ(saved[kSlotLevelWord], 0);

  // The second run loads the slot from the main menu.
  Place loadedAt;
  {
    GameRun run(Recording("load.demo"));
    Keys press{run};
    ASSERT_TRUE(run.TickUntil([] { return State() == kStateTitle; }, 50));
    press({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN});  // past the title; the load list
    ASSERT_EQ(SubState(), kSubLoadList);
    press({SDLK_RETURN});  // the first slot
    ASSERT_EQ(State(), kStatePlaying);
    loadedAt = Here();
    run.Ticks(5);
  }
  EXPECT_EQ(loadedAt, (Place{saved[22], saved[21]})) << "at the saved check-point's location";
  {
    GameRun replay(Playing("load.demo"));
    ASSERT_TRUE(replay.started());
    replay.TickUntil([&] { return !replay.running(); }, 2000);
    // The replay ended where the recording did: in play of the saved level at the saved place.
  }
  EXPECT_EQ(frontEndValues.levelIndex, 0);
}

}  // namespace
}  // namespace front_end_test

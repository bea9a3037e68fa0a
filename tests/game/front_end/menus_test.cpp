// The menus as a player meets them, in the whole game run headless: the title, the main menu by
// keys and by pointer, the exit question, the options, play with its pause and in-game menu,
// saving, abandoning and finishing the game.
#include <gtest/gtest.h>

#include "game_run.h"
#include "pendra/sound.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/settings.h"
#include "talvek/plat/reg.h"
#include "world/game_world.h"
#include "world/level_list.h"

namespace front_end_test {
namespace {

// 0 when there is no world, player or player object.
int ShipX() {
  AObj* ship = theWorld != nullptr ? theWorld->player : nullptr;
  return ship != nullptr && ship->obj != nullptr ? ship->obj->x : 0;
}

class Menus : public testing::Test {
 protected:
  // Each test starts on a fresh ./data, which also drops any level file an earlier test rewrote.
  void SetUp() override { ASSERT_TRUE(PrepareGameData()) << "the game is not staged (build stage_game)"; }
  // From the start to the main menu, skipping the title with Escape.
  void ToMainMenu(GameRun& run) {
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.TickUntil([] { return State() == kStateTitle; }, 50));
    run.Press(SDLK_ESCAPE);
    ASSERT_TRUE(run.TickUntil([] { return State() == kStateMainMenu; }, 3));
  }
  void ToPlay(GameRun& run) {
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.TickUntil([] { return State() == kStatePlaying; }, 50));
    // Ten more ticks so that play has settled before a test presses anything.
    run.Ticks(10);
  }
  // In play: Escape, then the mission list.
  void ToMissionList(GameRun& run) {
    run.Press(SDLK_ESCAPE);
    ASSERT_EQ(State(), kStateInGameOptions);
    // Three downs from item 0 reach the mission item, 3.
    for (int i = 0; i < 3; ++i) run.Press(SDLK_DOWN);
    ASSERT_EQ(Selected(), 3) << "the mission item";
    run.Press(SDLK_RETURN);
    ASSERT_EQ(SubState(), kSubMission);
  }
  Options Warp(int level) {
    Options options;
    // One-based: a warp of 1 opens the level with index 0.
    options.warp = level;
    return options;
  }
};

TEST_F(Menus, ThePlainGameStartsAtTheTitleWhichMovesOnAfter169Ticks) {
  GameRun run;
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateTitle; }, 50));
  long start = theApp->ticks;
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateMainMenu; }, 400));
  long shown = theApp->ticks - start;
  // A window of three ticks, because State() is read only after each tick and its following frame.
  EXPECT_GE(shown, 169);
  EXPECT_LE(shown, 171);
  EXPECT_EQ(SubState(), kSubList);
}

TEST_F(Menus, BackOrAClickLeavesTheTitleAtOnce) {
  for (bool click : {false, true}) {
    GameRun run;
    ASSERT_TRUE(run.TickUntil([] { return State() == kStateTitle; }, 50));
    run.Ticks(3);
    if (click) run.Click(100, 100);
    else run.Press(SDLK_ESCAPE);
    EXPECT_TRUE(run.TickUntil([] { return State() == kStateMainMenu; }, 2)) << (click ? "click" : "back");
  }
}

TEST_F(Menus, WarpGoesStraightIntoTheLevel) {
  GameRun run(Warp(1));
  ASSERT_TRUE(run.TickUntil([] { return State() == kStatePlaying; }, 20));
  EXPECT_EQ(theWorld->levelIndex, 0);
}

TEST_F(Menus, TheMainMenuKeysWrapAndThePointerSelectsInsideEachArea) {
  GameRun run;
  ToMainMenu(run);
  run.Press(SDLK_UP);
  EXPECT_EQ(Selected(), 4) << "up from the first item wraps to the last";
  run.Press(SDLK_DOWN);
  EXPECT_EQ(Selected(), 0);
  struct Area {
    int left, top, right, bottom;
  };
  // Item rectangles in screen pixels, each inset further to the right; corners one pixel inside
  // must select the item.
  const Area areas[] = {{23, 18, 173, 46}, {38, 55, 188, 83}, {62, 91, 212, 119}, {84, 127, 234, 155},
                        {119, 165, 269, 193}};
  for (int item = 4; item >= 0; --item) {
    const Area& a = areas[item];
    run.MoveTo(a.left + 1, a.top + 1);
    EXPECT_EQ(Selected(), item) << "just inside item " << item;
    run.MoveTo(a.right - 1, a.bottom - 1);
    EXPECT_EQ(Selected(), item);
  }
  // A left bound of exactly 23 is outside, and item 0 stays selected from the last pass of the
  // loop.
  run.MoveTo(23, 30);  // on the left bound of item 0: outside
  EXPECT_EQ(Selected(), 0) << "the pointer outside every item leaves the selection";
  run.MoveTo(300, 10);
  run.Click(300, 10);
  EXPECT_EQ(SubState(), kSubList) << "a click beside the items takes nothing";
  // (100, 70) lies inside item 1's rectangle, from 38 to 188 and from 55 to 83.
  run.Click(100, 70);
  EXPECT_EQ(SubState(), kSubLoadList) << "a click on the load item opens the load list";
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(SubState(), kSubList);
  EXPECT_EQ(Selected(), 1) << "back on the load item";
}

TEST_F(Menus, TheExitQuestionByKeys) {
  GameRun run;
  ToMainMenu(run);
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(frontEndValues.exitAsk, 1);
  EXPECT_EQ(frontEndValues.exitChoice, 0) << "no is chosen first";
  run.Press(SDLK_RETURN);
  EXPECT_EQ(frontEndValues.exitAsk, 0) << "accepting no closes the question";
  run.Press(SDLK_ESCAPE);
  run.Press(SDLK_RIGHT);
  EXPECT_EQ(frontEndValues.exitChoice, 1);
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(frontEndValues.exitAsk, 0) << "back closes it too";
  EXPECT_TRUE(run.running());
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(frontEndValues.exitChoice, 1) << "the choice stays from last time";
  run.Press(SDLK_LEFT);
  EXPECT_EQ(frontEndValues.exitChoice, 0);
  run.Press(SDLK_RETURN);
  // TickUntil returns false because the game is still running after three ticks, so accepting no
  // does not quit.
  EXPECT_FALSE(run.TickUntil([&] { return !run.running(); }, 3)) << "still running after no";
  run.Press(SDLK_ESCAPE);
  // Down moves to yes just as right does.
  run.Press(SDLK_DOWN);
  EXPECT_EQ(frontEndValues.exitChoice, 1);
  run.Press(SDLK_RETURN);
  EXPECT_TRUE(run.TickUntil([&] { return !run.running(); }, 3)) << "yes quits";
}

TEST_F(Menus, TheExitQuestionByThePointer) {
  GameRun run;
  ToMainMenu(run);
  // (194, 180) is inside item 4's rectangle, from 119 to 269 and from 165 to 193.
  run.Click(194, 180);  // the exit item
  ASSERT_EQ(frontEndValues.exitAsk, 1);
  run.Click(81, 150);  // on the bound of "no": outside both buttons
  EXPECT_EQ(frontEndValues.exitAsk, 1);
  run.Click(100, 150);
  EXPECT_EQ(frontEndValues.exitAsk, 0) << "a click on no closes it";
  run.Click(194, 180);
  // Hovering alone changes the choice, without a click.
  run.MoveTo(200, 155);
  EXPECT_EQ(frontEndValues.exitChoice, 1) << "the pointer on yes chooses it";
  run.Click(200, 155);
  EXPECT_TRUE(run.TickUntil([&] { return !run.running(); }, 3)) << "a click on yes quits";
}

TEST_F(Menus, TheSoundItemCyclesInStepsOfTenAndTheOptionsAreLeftByBack) {
  GameRun run;
  ToMainMenu(run);
  run.Press(SDLK_DOWN);
  run.Press(SDLK_DOWN);
  run.Press(SDLK_RETURN);
  ASSERT_EQ(State(), kStateOptions);
  // The sound item sits below the display item; each Return steps the volume by ten and then reads
  // it.
  run.Press(SDLK_DOWN);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    run.Press(SDLK_RETURN);
    seen.push_back(settings.soundVolume);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 10, 20}));
  // The mixer takes the percentage scaled to 65535: 20 * 65535 / 100 = 13107.
  EXPECT_EQ(Sounds::sound_volume(), 20 * 65535 / 100);
  run.Press(SDLK_UP);
  run.Press(SDLK_RETURN);
  EXPECT_EQ(settings.lowDetail, 1) << "the display item toggles low detail";
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(State(), kStateMainMenu);
  EXPECT_EQ(Selected(), 2) << "back on the options item";
}

TEST_F(Menus, PausingStopsTheObjectPassWhileDrawingGoesOn) {
  GameRun run(Warp(1));
  ToPlay(run);
  run.Press(SDLK_PAUSE);
  ASSERT_EQ(frontEndValues.paused, 1);
  int x = ShipX();
  long frames = theApp->frames;
  // Right is pressed and never released, so it is still held after the pause ends; the later move
  // needs no new key.
  run.Tick({"kd:" + std::to_string(SDLK_RIGHT) + ":0"});
  run.Ticks(20);
  EXPECT_EQ(ShipX(), x) << "nothing moved while paused";
  // About 21 ticks went by, so more than 15 frames shows that drawing went on.
  EXPECT_GT(theApp->frames, frames + 15) << "frames were drawn";
  run.Press(SDLK_PAUSE);
  run.Ticks(20);
  EXPECT_NE(ShipX(), x) << "the ship flies again";
}

TEST_F(Menus, HelpBriefingAndTheInGameOptionsAreLeftByTheirKeys) {
  GameRun run(Warp(1));
  ToPlay(run);
  run.Press(SDLK_F1);
  EXPECT_EQ(State(), kStateHelp);
  run.Press(SDLK_RIGHT);
  EXPECT_EQ(frontEndValues.helpPage, 1);
  run.Press(SDLK_F1);
  EXPECT_EQ(State(), kStatePlaying);
  run.Press(SDLK_F2);
  EXPECT_EQ(State(), kStateBriefing);
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(State(), kStatePlaying);
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(State(), kStateInGameOptions);
  EXPECT_EQ(Selected(), 0);
  run.Press(SDLK_ESCAPE);
  EXPECT_EQ(State(), kStatePlaying);
}

TEST_F(Menus, SavingReturnsToPlayAndWritesTheRegistryAtOnce) {
  GameRun run(Warp(1));
  ToPlay(run);
  ToMissionList(run);
  // The item below mission opens the save list; one down then chooses slot 1.
  run.Press(SDLK_DOWN);
  run.Press(SDLK_RETURN);
  ASSERT_EQ(SubState(), kSubSaveList);
  EXPECT_EQ(Selected(), 0);
  run.Press(SDLK_DOWN);
  long stores = settings.stores;
  run.Press(SDLK_RETURN);
  EXPECT_EQ(State(), kStatePlaying);
  EXPECT_EQ(settings.stores, stores + 1);
  EXPECT_FALSE(SlotIsEmpty(1));
  EXPECT_TRUE(SlotIsEmpty(0));
  // Settings are cleared and read again, so the expectation shows what the registry holds, not the
  // copy in memory.
  settings = GameSettings{};
  LoadSettings();
  EXPECT_EQ(settings.saveSlots[1][kSlotLevelWord], 0) << "the registry holds the save already";
}

TEST_F(Menus, AbandoningTheLevelReturnsToTheMainMenuWithLevelZero) {
  GameRun run(Warp(1));
  ToPlay(run);
  ToMissionList(run);
  // Two downs from the mission item reach the abandon item.
  run.Press(SDLK_DOWN);
  run.Press(SDLK_DOWN);
  run.Press(SDLK_RETURN);
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateMainMenu; }, 3));
  EXPECT_EQ(frontEndValues.levelIndex, 0);
  EXPECT_EQ(theWorld->playerShip, nullptr);
  EXPECT_EQ(SubState(), kSubList);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(Menus, CompletingTheLastLevelShowsTheClosingTextFor650TicksThenTheMainMenu) {
  // A game of one level.
  WriteDataFile("levels", "cd_stop:\n1\nmenu_track:\n2\ncredits_track:\n3\nhistory_track:\n4\nend_track:\n5\n"
                          "levels:\nlevel01,Jaskinie,ambient/jaskinia,6\n");
  GameRun run(Warp(1));
  ToPlay(run);
  // Sets the outcome directly rather than playing the level through.
  theFrontEnd->outcome = kOutcomeCompleted;
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateClosing; }, 2));
  long start = theApp->ticks;
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateMainMenu; }, 800));
  long shown = theApp->ticks - start;
  EXPECT_GE(shown, 650);
  // A window of 650 to 653 ticks for the closing text, allowing for the ticks around the state
  // changes.
  EXPECT_LE(shown, 653);
  EXPECT_EQ(frontEndValues.levelIndex, 0);
  EXPECT_EQ(SubState(), kSubList);
}

TEST_F(Menus, ANewGameTellsTheStoryThenStartsTheFirstLevel) {
  GameRun run;
  ToMainMenu(run);
  run.Press(SDLK_RETURN);
  ASSERT_TRUE(run.TickUntil([] { return State() == kStateStory; }, 2));
  // Thirty ticks are not enough to finish the story, so it is still showing when Escape skips it.
  run.Ticks(30);
  EXPECT_EQ(State(), kStateStory) << "the story is being typed";
  run.Press(SDLK_ESCAPE);
  ASSERT_TRUE(run.TickUntil([] { return State() == kStatePlaying; }, 2));
  EXPECT_EQ(theWorld->levelIndex, 0);
}

}  // namespace
}  // namespace front_end_test

// Check-points: passing one makes it current once, keeps the progress and fills the save draft;
// the start check-point announces the mission; the restart's restore step and the ship's death
// reaching the check-point.
#include <gtest/gtest.h>

#include "mission_test_support.h"
#include "player/save_draft.h"
#include "shell/settings.h"

namespace {

using mission_test::MissionTest;

// Adds the standard sprites, the level 01 plan and the message window to MissionTest. The window
// lets the tests read the notice a check-point shows.
class CheckPoint : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    RegisterStandardSprites();
    UseLevel01Plan();
    LoadMessagesAndWindow();
  }
  // The check-point stands at x 160. Its state argument of 3 is replaced on placement, and `value`
  // is what later lands in the save draft's check-point word (9 in the progress test).
  OCSaver* PlaceCheckPoint(int value = 7) { return Place<OCSaver>("OCSaver", 160, 184, 3, 0, value); }
  // The ship flies to x and the check-point takes its update.
  void ShipAt(OCSaver* saver, int x) {
    // Only the check-point is updated. The ship's position is set directly and the ship itself
    // never runs.
    ship->obj->x = x;
    saver->Update();
  }
  // A notice counts as showing whenever the panel is in any state other than hidden.
  bool NoticeShowing() const { return theWorld->messageWindow->panel->state != kPanelHidden; }
};

// The restart location is not the placement location: the check-point is placed at y 184, yet its
// restartY is 100.
TEST_F(CheckPoint, APlacedCheckPointStandsReadyWithItsArrows) {
  OCSaver* saver = PlaceCheckPoint();
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(saver->obj->state, kCheckPointWaiting) << "whatever the level line put in its state";
  EXPECT_EQ(saver->obj->sprite, SpriteId("sprSaver"));
  EXPECT_EQ(saver->obj->Kind(), plan->PrimitiveTypeIndex("t_saver")) << "the restart finds it by this kind";
  EXPECT_EQ(CountSprite(1, "sprSaverKierunek"), 1);
  EXPECT_EQ(CountSprite(1, "sprSaverKierunekA"), 1);
  EXPECT_EQ(saver->restartX, 160);
  EXPECT_EQ(saver->restartY, 100);
  EXPECT_EQ(saver->restartDirection, 1);
}

// For the check-point at x 160, the ship at x 100 has not passed it and at x 101 it has. After
// that, moving the ship to either side of the check-point while it stays current shows nothing
// more.
TEST_F(CheckPoint, PassingItTwiceShowsTheNoticeOnlyTheFirstTime) {
  OCSaver* saver = PlaceCheckPoint();
  ShipAt(saver, 100);
  EXPECT_EQ(saver->obj->state, kCheckPointWaiting) << "x 100 is not yet past it";
  EXPECT_FALSE(NoticeShowing());
  ShipAt(saver, 101);
  EXPECT_EQ(theWorld->currentSaver, saver);
  EXPECT_EQ(saver->obj->state, kCheckPointActive);
  EXPECT_EQ(saver->obj->frame, 1);
  EXPECT_TRUE(NoticeShowing());
  EXPECT_EQ(ShownText(), MessageText("textCheckPoint"));
  // Clearing the window means any notice seen afterwards must be a new one.
  theWorld->messageWindow->Reset();
  for (int x : {50, 150, 219, 300, 120}) ShipAt(saver, x);
  EXPECT_FALSE(NoticeShowing()) << "passing it again shows nothing";
  EXPECT_EQ(theWorld->currentSaver, saver);
}

// Passing the second check-point makes it current. The first, now no longer current, drops back to
// waiting with frame 0 on its next update with the ship behind it at x 10, and passing it again
// makes it current with a fresh notice.
TEST_F(CheckPoint, AnotherCheckPointTakesOverAndTheFirstOneCanBeCurrentAgain) {
  OCSaver* first = PlaceCheckPoint(1);
  OCSaver* second = PlaceCheckPoint(2);
  ShipAt(first, 160);
  ShipAt(second, 160);
  EXPECT_EQ(theWorld->currentSaver, second);
  ShipAt(first, 10);
  EXPECT_EQ(first->obj->state, kCheckPointWaiting) << "no longer current";
  EXPECT_EQ(first->obj->frame, 0);
  theWorld->messageWindow->Reset();
  ShipAt(first, 160);
  EXPECT_EQ(theWorld->currentSaver, first);
  EXPECT_TRUE(NoticeShowing()) << "it becomes current a second time";
}

TEST_F(CheckPoint, ACheckPointThatIsAlreadyCurrentIsTakenSilently) {
  // As after a restart: the rebuilt check-point is made current before the ship passes it.
  OCSaver* saver = PlaceCheckPoint();
  // Making it current before the ship passes is what suppresses the notice.
  theWorld->currentSaver = saver;
  ShipAt(saver, 160);
  EXPECT_EQ(saver->obj->state, kCheckPointActive);
  EXPECT_FALSE(NoticeShowing());
}

// Keys {2, 0} give lastIndex 1, two collected and values 2 and 0. The draft is prefilled with 55,
// which shows both the words the check-point clears and the level word it leaves alone.
TEST_F(CheckPoint, PassingKeepsTheProgressAndTheShipsDirectionAndFillsTheSaveDraft) {
  theWorld->row = 3;
  theWorld->column = 6;
  OCSaver* saver = PlaceCheckPoint(9);
  Collect(kMissionKeys, {2, 0});
  settings.saveDraft.fill(55);
  ship->obj->drawFlags = 0;  // facing left
  ShipAt(saver, 200);
  EXPECT_EQ(saver->savedLastIndex, 1);
  EXPECT_EQ(saver->savedCollected, 2);
  EXPECT_EQ(saver->savedLastKind, kMissionKeys);
  EXPECT_EQ(saver->savedValues[0], 2);
  EXPECT_EQ(saver->savedValues[1], 0);
  EXPECT_EQ(saver->restartDirection, 0);
  EXPECT_EQ(saver->column, 6);
  EXPECT_EQ(saver->row, 3);
  const SaveSlot& draft = settings.saveDraft;
  EXPECT_EQ(draft[kSlotCheckPointWord], 9);
  EXPECT_EQ(draft[kSlotProgressWord], 1);
  EXPECT_EQ(draft[kSlotMissionKindWord], kMissionKeys);
  EXPECT_EQ(draft[kSlotItemsWord], 2);
  EXPECT_EQ(draft[kSlotItemsWord + 1], 0);
  EXPECT_EQ(draft[kSlotItemsWord + 2], 0) << "entries past the list are cleared";
  EXPECT_EQ(draft[kSlotColumnWord], 6);
  EXPECT_EQ(draft[kSlotRowWord], 3);
  EXPECT_EQ(draft[kSlotLevelWord], 55) << "the level word is the save's own";
}

// A start check-point placed at x -1000 picks its notice from the mission kind and the level
// index. The mission kinds pick their find texts, a keys mission on level 8 has its own text, and
// no mission picks textLev followed by the level index.
TEST_F(CheckPoint, TheStartCheckPointAnnouncesTheLevelsMission) {
  struct Case {
    int lastKind;
    int levelIndex;
    const char* key;
  };
  const Case cases[] = {
      {kMissionPilots, 0, "textPilot5Find"},         {kMissionMonks, 0, "textMnich5Find"},
      {kMissionGenerators, 0, "textDestroy3Generators"}, {kMissionKeys, 0, "textKey3Find"},
      {kMissionKeys, 8, "textKey3Find2"},            {0, 0, "textLev0"},
      {0, 5, "textLev5"},
  };
  for (const Case& c : cases) {
    theWorld->messageWindow->Reset();
    theWorld->mission.lastKind = c.lastKind;
    theWorld->levelIndex = c.levelIndex;
    // Each case places a new start check-point. The arrow count has to stay at 0 through all of
    // them.
    OCSaver* start = Place<OCSaver>("OCSaver", -1000, 55, kCheckPointActive, kStartCheckPoint, 0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(ShownText(), MessageText(c.key)) << c.key;
    EXPECT_EQ(CountSprite(1, "sprSaverKierunek"), 0) << "the start check-point has no arrows";
  }
}

// Level 3 is the one where the start check-point itself sets up a timed mission. It puts the
// countdown in entry 0.
TEST_F(CheckPoint, OnTheTimedLevelTheStartCheckPointStartsTheCountdown) {
  theWorld->levelIndex = 3;
  Place<OCSaver>("OCSaver", -1000, 55, kCheckPointActive, kStartCheckPoint, 0);
  EXPECT_EQ(ShownText(), MessageText("textLev3"));
  EXPECT_EQ(theWorld->mission.lastKind, kMissionTimed);
  EXPECT_EQ(theWorld->mission.lastIndex, 0);
  EXPECT_EQ(theWorld->mission.values[0], 7200) << "five minutes";
}

TEST_F(CheckPoint, WithoutAnExitTypeNothingIsAnnounced) {
  // plan is nulled after the delete so that it is not used again. Together with the cleared level
  // builder, this leaves the start check-point with nothing to announce.
  delete plan;
  plan = nullptr;
  theWorld->levelBuilder = nullptr;
  Place<OCSaver>("OCSaver", -1000, 55, kCheckPointActive, kStartCheckPoint, 0);
  EXPECT_FALSE(NoticeShowing());
}

// RestoreCheckPoint only acts on level 3. There it copies the saved countdown into values[0] and
// sets the kind to timed; on level 2 it leaves both untouched.
TEST_F(CheckPoint, TheRestoreStepPutsTheTimedLevelsCountdownBack) {
  // A default-constructed saver that is never placed. Only its saved values are read.
  OCSaver copy;
  copy.savedValues[0] = 4321;
  theWorld->mission.values[0] = 7200;
  theWorld->mission.lastKind = 0;
  theWorld->levelIndex = 2;
  RestoreCheckPoint(copy);
  EXPECT_EQ(theWorld->mission.values[0], 7200) << "other levels keep their progress";
  EXPECT_EQ(theWorld->mission.lastKind, 0);
  theWorld->levelIndex = 3;
  RestoreCheckPoint(copy);
  EXPECT_EQ(theWorld->mission.values[0], 4321);
  EXPECT_EQ(theWorld->mission.lastKind, kMissionTimed);
}

// The hook copies the check-point's own row and column (0 and 0 here) over the restart row and
// column and returns true. It returns false for row 7, which has no location.
TEST_F(CheckPoint, TheShipsDeathMakesTheCheckPointsLocationTheRestartLocation) {
  OCSaver* saver = PlaceCheckPoint();
  saver->restartRow = saver->restartColumn = 50;
  ASSERT_NE(checkPointTakesRestart, nullptr);
  EXPECT_TRUE(checkPointTakesRestart(saver));
  EXPECT_EQ(saver->restartRow, 0);
  EXPECT_EQ(saver->restartColumn, 0);
  saver->row = 7;  // a location that does not exist
  EXPECT_FALSE(checkPointTakesRestart(saver));
}

}  // namespace

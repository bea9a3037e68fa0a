// Death and restart at the last check-point, and the resume from a save slot, on the game's first
// level driven tick by tick through the world frame.
#include <gtest/gtest.h>

#include "game_data_support.h"
#include "levels/level_plan.h"
#include "loader/level_start.h"
#include "loader_test_support.h"
#include "pendra/sound.h"
#include "player/check_point.h"
#include "player/mission_kinds.h"
#include "player/player_ship.h"
#include "player/save_draft.h"
#include "shell/front_end.h"
#include "shell/settings.h"
#include "world/level_list.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kSaverRow = 1;  // level01's first check-point cell
constexpr int kSaverColumn = 3;

// Each test starts on level01 generated with seed 1 and keeps the level file's text, to show later
// that a restart reads the same layout instead of writing a new one.
class LevelRestart : public loader_test::GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    // Nothing else is set up once the base fixture has skipped.
    if (IsSkipped()) return;
    ASSERT_TRUE(loader_test::GenerateGameLevel("level01", 1));
    // With the flag at 1 StartLevel loads the stored level file; at 0 it writes a new one, as
    // LevelStart shows.
    theWorld->generateFlag = 1;
    StartLevel("level01", 0);
    ASSERT_NE(CurrentShip(), nullptr);
    levelFile = loader_test::ReadFile("level01/level");
  }

  // World frames until `done` holds; false when it never did.
  template <class Done>
  bool TickUntil(Done done, int limit = 400) {
    for (int tick = 0; tick < limit; ++tick) {
      if (done()) return true;
      theWorld->Frame();
    }
    return done();
  }

  void Fly() {
    // The new ship is not flying at first; tests wait for it before moving it.
    ASSERT_TRUE(TickUntil([] { return CurrentShip()->shipState == kShipFlying; })) << "the ship arrives";
  }

  // Destroys the ship and runs the world until the restart has made a new one.
  void DieAndRestart() {
    // Only the pointer is kept: the restart is seen when a different, non-null ship appears, and
    // the old one is never read again.
    PlayerShip* dying = CurrentShip();
    dying->shipState = kShipDestroyed;
    bool restarted = TickUntil([dying] { return CurrentShip() != nullptr && CurrentShip() != dying; });
    ASSERT_TRUE(restarted) << "the curtain closed and the world restarted";
    // The restart request is cleared once the restart has been made.
    EXPECT_EQ(theWorld->restartRequest, 0);
  }

  Location* Start() const { return theWorld->At(theWorld->startRow, theWorld->startColumn); }
  const Obj& ShipRecord() const { return *CurrentShip()->obj; }

  std::string levelFile;
};

TEST_F(LevelRestart, StartMakesTheInvisibleStartCheckPoint) {
  OCSaver* start = CurrentCheckPoint();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->obj->x, -1000);
  EXPECT_EQ(start->obj->y, 55);
  EXPECT_EQ(start->obj->counter, kStartCheckPoint);
  EXPECT_EQ(start->obj->Kind(), theWorld->levelBuilder->PrimitiveTypeIndex("t_saver"));
  EXPECT_EQ(theWorld->current->aobjs[0], CurrentShip());
}

TEST_F(LevelRestart, DyingBeforeAnyCheckPointRestartsAtTheStartLocation) {
  Fly();
  // The ship is moved away first, so the expected position of 160, 55 can only come from the start
  // check-point, not from where it died.
  CurrentShip()->obj->x = 230;
  CurrentShip()->obj->y = 70;
  DieAndRestart();
  EXPECT_EQ(theWorld->current, Start());
  EXPECT_EQ(ShipRecord().x, 160);
  EXPECT_EQ(ShipRecord().y, 55);
  EXPECT_EQ(ShipRecord().drawFlags, 1) << "the start check-point's direction: facing right";
  EXPECT_EQ(theWorld->current->aobjs[0], CurrentShip());
  OCSaver* checkPoint = CurrentCheckPoint();
  ASSERT_NE(checkPoint, nullptr);
  EXPECT_EQ(checkPoint->obj->counter, kStartCheckPoint);
  EXPECT_EQ(checkPoint->obj->y, -55);
  EXPECT_EQ(theWorld->mission.lastIndex, -1);
  EXPECT_EQ(loader_test::ReadFile("level01/level"), levelFile) << "the same layout, not a new one";
  Fly();
}

// Records of the location whose kind is `kind`, alive.
int CountKind(const Location& location, int kind) {
  int count = 0;
  for (const AObj* behaviour : location.aobjs)
    if (behaviour != nullptr && behaviour->alive && behaviour->obj->Kind() == kind) ++count;
  return count;
}

TEST_F(LevelRestart, AKeyTakenBeforeAnyCheckPointComesBackAfterTheRestart) {
  std::string types = loader_test::ReadFile("level01/types");
  // The key's type name goes into the list just before t_saver.
  types.insert(types.find("t_saver\n"), "t_key\n");
  loader_test::WriteFile("level01/types", types);
  std::string header = "[LOC_" + std::to_string(theWorld->startRow) + "_" + std::to_string(theWorld->startColumn) + "]";
  // Searching from the start location's header finds that location's own action-plane label.
  size_t actionPlane = levelFile.find("action_plane:\n", levelFile.find(header));
  ASSERT_NE(actionPlane, std::string::npos);
  // 14 is the length of "action_plane:\n", so the key line becomes the first object of that plane.
  levelFile.insert(actionPlane + 14, "t_key,100,60,sprKey1,0,0,0,0,0\n");
  loader_test::WriteFile("level01/level", levelFile);
  // The level is started again so the edited types and level files are read.
  StartLevel("level01", 0);
  ASSERT_EQ(CountKind(*Start(), kMissionKeys), 1);
  Fly();
  // The ship takes the key: it is on the list and its object goes.
  CurrentShip()->ApplyPickup(0, kMissionKeys);
  for (AObj* behaviour : Start()->aobjs)
    if (behaviour != nullptr && behaviour->alive && behaviour->obj->Kind() == kMissionKeys) {
      Kill(behaviour);
      behaviour->alive = 0;
    }
  ASSERT_EQ(theWorld->mission.lastIndex, 0);
  // Dying before any check-point rolls the mission back to empty and rebuilds the start location,
  // key included.
  DieAndRestart();
  EXPECT_EQ(theWorld->mission.lastIndex, -1);
  EXPECT_EQ(CountKind(*Start(), kMissionKeys), 1) << "the key can be taken again";
}

TEST_F(LevelRestart, DyingAfterACheckPointRestartsThereWithTheShipsDirection) {
  Fly();
  // The ship is moved into the check-point's cell; one frame at x 150 facing left is enough for
  // the placed check-point to become the current one.
  theWorld->Enter(kSaverRow, kSaverColumn);
  CurrentShip()->obj->x = 150;
  CurrentShip()->obj->drawFlags = 0;  // facing left
  theWorld->Frame();
  OCSaver* touched = CurrentCheckPoint();
  ASSERT_NE(touched, nullptr);
  ASSERT_EQ(touched->obj->counter, 0) << "the placed check-point took over";
  // Index 0 is marked as collected after the check-point, with present[0] cleared.
  theWorld->mission.lastIndex = 0;  // something collected after it
  theWorld->mission.values[0] = 5;
  theWorld->mission.present[0] = 0;
  CurrentShip()->obj->x = 40;
  DieAndRestart();
  EXPECT_EQ(theWorld->current, theWorld->At(kSaverRow, kSaverColumn));
  EXPECT_EQ(theWorld->row, kSaverRow);
  // The ship comes back at 160, 100 with drawFlags 0, the direction it had when it touched the
  // check-point, not at x 40 where it died.
  EXPECT_EQ(ShipRecord().x, 160);
  EXPECT_EQ(ShipRecord().y, 100);
  EXPECT_EQ(ShipRecord().drawFlags, 0);
  OCSaver* again = CurrentCheckPoint();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, touched) << "the check-point of the rebuilt location";
  EXPECT_EQ(theWorld->current->aobjs[0], CurrentShip());
  EXPECT_EQ(again->obj->counter, 0);
  EXPECT_EQ(theWorld->mission.lastIndex, 0) << "the items collected so far are kept";
  // The restart gives present[0] 1 and lastKind 0, although the test set present[0] to 0.
  EXPECT_EQ(theWorld->mission.present[0], 1);
  EXPECT_EQ(theWorld->mission.lastKind, 0);
  ASSERT_NE(Start(), nullptr);
  EXPECT_NE(Start()->aobjs[1], nullptr) << "the rebuilt start location has its objects again";
}

TEST_F(LevelRestart, TheLoopingSoundsAreSilentAfterARestart) {
  Fly();
  PlaySoundLoop("pila");
  int pila = SampleId("pila");
  ASSERT_GT(pila, 0);
  // Sample id 0 is not accepted as a real sample here, hence the check for a positive id.
  ASSERT_TRUE(theWorld->samples[pila]->playing());
  DieAndRestart();
  EXPECT_FALSE(theWorld->samples[pila]->playing());
}

// mode is passed to ResumeSavedGame unchanged; row and column go into the slot; atCheckPoint picks
// which check-point and mission state are expected.
struct ResumeCase {
  const char* name;
  int mode;
  int row, column;
  bool atCheckPoint;
  bool levelLoaded;  // false: resumed from the menus, after the level was cleared away
};

class LevelResume : public LevelRestart, public testing::WithParamInterface<ResumeCase> {
 protected:
  // ResumeSavedGame looks the slot's level up in the front end's level list, so the list is loaded
  // before any resume.
  void SetUp() override {
    LevelRestart::SetUp();
    if (IsSkipped()) return;
    theFrontEnd = new FrontEnd;
    theFrontEnd->levels = new LevelList;
    LoadLevels(*theFrontEnd->levels);
  }
  void TearDown() override {
    delete theFrontEnd;
    theFrontEnd = nullptr;
    // Resetting the settings keeps one test's slot words out of the next test.
    settings = GameSettings{};
    LevelRestart::TearDown();
  }
};

TEST_P(LevelResume, PutsTheShipAtTheSlotsCheckPointWithItsItems) {
  const ResumeCase& c = GetParam();
  // Slot 1 with level word 0 resumes level01 (levelIndex 0); the mission kind word 20 becomes
  // lastKind and the second item word, 9, becomes values[1] with lastIndex 1.
  SaveSlot& slot = settings.saveSlots[1];
  slot[kSlotLevelWord] = 0;
  slot[kSlotProgressWord] = 1;
  slot[kSlotMissionKindWord] = 20;
  slot[kSlotItemsWord] = 7;
  slot[kSlotItemsWord + 1] = 9;
  slot[kSlotColumnWord] = c.column;
  slot[kSlotRowWord] = c.row;
  // Clearing the level first acts like a resume from the menus, with no level in memory.
  if (!c.levelLoaded) theWorld->Clear(kClearLevel);
  ResumeSavedGame(c.mode, 1);
  EXPECT_STREQ(theWorld->levelDir, "level01");
  EXPECT_EQ(theWorld->levelIndex, 0);
  EXPECT_EQ(theWorld->current, theWorld->At(c.row, c.column));
  ASSERT_NE(CurrentShip(), nullptr);
  EXPECT_EQ(theWorld->current->aobjs[0], CurrentShip());
  EXPECT_EQ(ShipRecord().x, 160);
  EXPECT_EQ(ShipRecord().y, 55);
  OCSaver* checkPoint = CurrentCheckPoint();
  ASSERT_NE(checkPoint, nullptr);
  if (c.atCheckPoint) {
    EXPECT_EQ(checkPoint->obj->counter, 0) << "the placed check-point of the slot's location";
    EXPECT_EQ(theWorld->mission.lastIndex, 1);
    EXPECT_EQ(theWorld->mission.values[1], 9);
    EXPECT_EQ(theWorld->mission.present[1], 1);
    EXPECT_EQ(theWorld->mission.lastKind, 20);
  } else {
    // Row 0, column 0 is the start location, so the resume uses the start check-point and nothing
    // is collected.
    EXPECT_EQ(checkPoint->obj->counter, kStartCheckPoint);
    EXPECT_EQ(theWorld->mission.lastIndex, -1) << "at the start nothing is collected";
  }
  Fly();
}

INSTANTIATE_TEST_SUITE_P(Slots, LevelResume,
                         testing::Values(ResumeCase{"FromTheMenus", 0, kSaverRow, kSaverColumn, true, false},
                                         ResumeCase{"AnotherLevelLoaded", 0, kSaverRow, kSaverColumn, true, true},
                                         ResumeCase{"InPlay", 2, kSaverRow, kSaverColumn, true, true},
                                         ResumeCase{"AtTheStart", 1, 0, 0, false, false}),
                         [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

// Slot 0 is empty and slot 7 does not exist: both leave the same ship and, since the count is
// taken after them, no box is checked for them.
TEST_F(LevelResume, AnEmptyOrUnknownSlotChangesNothing) {
  PlayerShip* ship = CurrentShip();
  ResumeSavedGame(0, 0);  // empty
  ResumeSavedGame(0, 7);  // no such slot
  EXPECT_EQ(CurrentShip(), ship);
  size_t before = loader_test::BoxCount();
  // Level word 40 is not in the list; the box names slot index 2 as "saved game 3" and word 40 as
  // "level 41".
  settings.saveSlots[2][kSlotLevelWord] = 40;
  ResumeSavedGame(0, 2);
  EXPECT_EQ(CurrentShip(), ship);
  std::vector<std::string> boxes = loader_test::BoxesSince(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "saved game 3: level 41 is not in the level list");
}

}  // namespace

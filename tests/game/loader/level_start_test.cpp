// The level start on the game's first level: the locations of its level file, the ship and the
// start check-point in the start location, and the level file reused or written afresh.
#include <gtest/gtest.h>

#include "game_data_support.h"
#include "loader/level_start.h"
#include "loader_test_support.h"
#include "player/player_ship.h"
#include "world/sprite_registry.h"

namespace {

constexpr uint32_t kSeed = 1;

// Each test generates level01 with seed 1 and sets the flag to 1, so StartLevel reuses the stored
// file unless a test clears it.
class LevelStart : public loader_test::GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(loader_test::GenerateGameLevel("level01", kSeed));
    theWorld->generateFlag = 1;
  }
  // Counts the non-null cells of the world's location grid.
  int Locations() {
    int count = 0;
    for (auto& row : theWorld->locations)
      for (Location* location : row) count += location != nullptr;
    return count;
  }
};

TEST_F(LevelStart, PutsTheShipIntoTheStartLocationOfTheBuiltLevel) {
  StartLevel("level01", 0);
  GameWorld& world = *theWorld;
  EXPECT_STREQ(world.levelDir, "level01");
  EXPECT_EQ(world.levelIndex, 0);
  EXPECT_EQ(world.mission.lastIndex, -1);
  ASSERT_NE(world.levelBuilder, nullptr);
  EXPECT_EQ(Locations(), 16) << "one location per filled cell of level01's map";
  EXPECT_EQ(world.current, world.At(world.startRow, world.startColumn));
  EXPECT_EQ(world.row, world.startRow);
  ASSERT_NE(world.current, nullptr);
  PlayerShip* ship = CurrentShip();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(world.current->aobjs[0], ship);
  EXPECT_EQ(world.player, ship);
  EXPECT_EQ(ship->obj->x, 160);
  EXPECT_EQ(ship->obj->y, 100);
  EXPECT_EQ(ship->obj->sprite, SpriteId("sprObject"));
  EXPECT_EQ(world.planes[1].factorY, 0.6f);
  EXPECT_EQ(world.planes[0].factorY, 0.0f);
  EXPECT_EQ(world.planes[3].factorX, 1.0f);
  EXPECT_EQ(world.panelRedraw, 1);
  EXPECT_EQ(world.levelStarted, 1);
  EXPECT_GT(world.current->spriteCount, 0);
  EXPECT_NE(world.sprites[world.current->spriteIds[0]], nullptr) << "the start location's sprites are loaded";
}

TEST_F(LevelStart, WithoutSaveItTheStoredLevelFileIsReusedAndWithItWrittenAfresh) {
  // The appended comment marks the stored file, so byte equality shows it was reused, not
  // regenerated.
  std::string stored = loader_test::ReadFile("level01/level") + "# kept\n";
  loader_test::WriteFile("level01/level", stored);
  // Two starts, each cleared afterwards, show that reuse holds for every start while the flag
  // stays 1.
  for (int start = 0; start < 2; ++start) {
    StartLevel("level01", 0);
    theWorld->Clear(kClearLevel);
    EXPECT_EQ(loader_test::ReadFile("level01/level"), stored) << "start " << start;
  }
  theWorld->generateFlag = 0;  // "save_it" was there at start-up
  StartLevel("level01", 0);
  std::string first = loader_test::ReadFile("level01/level");
  EXPECT_NE(first, stored);
  EXPECT_EQ(first.rfind("#TO JEST PIERWSZY WYGENEROWANY LEVEL\n", 0), 0u);
  EXPECT_NE(theWorld->current, nullptr) << "the new file was loaded";
  theWorld->Clear(kClearLevel);
  // The flag is still 0, so this start writes a file again, and it differs from the first.
  StartLevel("level01", 0);
  EXPECT_NE(loader_test::ReadFile("level01/level"), first) << "each start writes a new layout";
}

TEST_F(LevelStart, AMissingStartLocationIsReportedAndMakesNoShip) {
  // A file with only its first line still gives the map's locations, empty.
  loader_test::WriteFile("level01/level", "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n");
  std::string bin = loader_test::ReadFile("level01/level_bin");
  size_t before = loader_test::BoxCount();
  StartLevel("level01", 0);
  EXPECT_NE(theWorld->current, nullptr) << "the locations of the map exist, empty";
  theWorld->Clear(kClearLevel);
  // With the file gone the second start finds no start location and makes no ship; the two starts
  // together leave exactly two boxes.
  std::filesystem::remove("level01/level");
  StartLevel("level01", 0);
  EXPECT_EQ(theWorld->current, nullptr);
  EXPECT_EQ(CurrentShip(), nullptr);
  std::vector<std::string> boxes = loader_test::BoxesSince(before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("level01/level"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("level01/level: the level has no location at row 0, column 0"), std::string::npos) << boxes[1];
}

}  // namespace

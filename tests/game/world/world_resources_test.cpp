// The world's resources made from the game's own data files, and released again.
#include <gtest/gtest.h>

#include "shell/message_window.h"
#include "world/font.h"
#include "world/message_list.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"
#include "world/world_resources.h"
#include "world_test_support.h"

namespace {

// Copies the four data files from the source tree's data folder into the test's data folder before
// the world exists, so LoadWorldResources reads the game's real data.
class WorldResources : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder("");
    for (const char* file : {"standart_spr", "samples", "messages", "levels"})
      world_test::WriteFile(file, world_test::ReadSource(std::string("data/") + file));
    theWorld = NewGameWorld();
  }
  void TearDown() override {
    ReleaseGameWorld(theWorld);
    theWorld = nullptr;
  }
};

TEST_F(WorldResources, TheGamesDataFillsTheRegistries) {
  LoadWorldResources();
  // The last indexes are counts minus one: 94 means 95 sprites, and 53 means 54 samples.
  EXPECT_EQ(theWorld->lastStandardSprite, 94) << "95 standard sprites";
  EXPECT_EQ(SpriteId("sprNone"), 0);
  EXPECT_EQ(theWorld->spriteTable[SpriteId("sprObject")].collisionClass, kClassShip);
  EXPECT_EQ(theWorld->spriteTable[SpriteId("sprUpgradeFuel")].collisionClass, kClassObject);
  EXPECT_EQ(theWorld->spriteTable[SpriteId("SprS_d1")].collisionClass, kClassSolid);
  EXPECT_EQ(theWorld->lastSample, 53) << "54 samples, the quiet click first";
  EXPECT_EQ(SampleId("wlot_statkow"), 53);
  // An unknown sample name resolves to 0, which is also the id of the first sample.
  EXPECT_EQ(SampleId("no such sound"), 0);
  // MessageText returns the stored bytes unconverted, so the expected text is written as the raw
  // byte.
  EXPECT_STREQ(MessageText("optionsReturn"), "Powr\xF3t") << "CP1250 bytes as they stand";
  ASSERT_NE(theWorld->messageWindow, nullptr);
  ASSERT_NE(theWorld->historyFont, nullptr);
  ASSERT_NE(theWorld->collision, nullptr);
  ASSERT_NE(theWorld->levelDir, nullptr);
  EXPECT_STREQ(theWorld->levelDir, "");
}

TEST_F(WorldResources, AFullClearReleasesEverythingAndCanRunTwice) {
  LoadWorldResources();
  // After kClearAll, the null pointers and the -1 counts show nothing is kept. The second call and
  // mode 7 must then run on the emptied world without effect.
  theWorld->Clear(kClearAll);
  EXPECT_EQ(theWorld->messageWindow, nullptr);
  EXPECT_EQ(theWorld->collision, nullptr);
  EXPECT_EQ(theWorld->mapBuffer, nullptr);
  EXPECT_EQ(theWorld->historyFont, nullptr);
  EXPECT_EQ(theWorld->messages, nullptr);
  EXPECT_EQ(theWorld->lastSample, -1);
  EXPECT_EQ(theWorld->lastSprite, -1);
  for (Sprite* sprite : theWorld->sprites) EXPECT_EQ(sprite, nullptr);
  theWorld->Clear(kClearAll);
  theWorld->Clear(7);  // any other mode does nothing
}

}  // namespace

// The sprite registry: the lists, the name index, loading by location within the budget.
#include <gtest/gtest.h>

#include <cstring>

#include "pendra/sprite.h"
#include "world/sprite_registry.h"
#include "world_test_support.h"

namespace {

using world_test::WorldTest;
using world_test::WriteFile;

class SpriteRegistry : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // levelDir is given room for kLevelDirChars plus the terminator and set to "lev", so the level
    // list is read from lev/lista_spr.
    theWorld->levelDir = static_cast<char*>(vqesidvqeMemAlloc(kLevelDirChars + 1));
    std::strcpy(theWorld->levelDir, "lev");
  }
  // The standard list and the level list have different header lines; each helper writes the
  // matching one.
  void WriteStandard(const std::string& entries) { WriteFile("standart_spr", "standart_spr:\n" + entries); }
  void WriteLevel(const std::string& entries) { WriteFile("lev/lista_spr", "spr:\n" + entries); }
  // Goes through SpriteId, so an unknown name reads entry 0.
  const SpriteEntry& Entry(const char* name) { return theWorld->spriteTable[SpriteId(name)]; }
};

TEST_F(SpriteRegistry, ClassTokensAreComparedWhole) {
  // Each name is followed by class tokens separated by commas or blanks: CS gives 1, CT 2, CSA 3
  // and CSTATEK 4; any other token sets nothing.
  WriteStandard("sprNone\nsprA,CS\nsprB,CSA\nsprC CT\nsprD,CSTATEK\nsprE,CSAX\nsprF,cs,csa\n");
  BuildSpriteRegistry(kSpritesStandard);
  EXPECT_EQ(Entry("sprA").collisionClass, 1);
  EXPECT_EQ(Entry("sprB").collisionClass, 3) << "\"CSA\" is class 3, not 1";
  EXPECT_EQ(Entry("sprC").collisionClass, 2) << "a blank separates too";
  EXPECT_EQ(Entry("sprD").collisionClass, 4);
  EXPECT_EQ(Entry("sprE").collisionClass, 0) << "an unknown token leaves no class";
  EXPECT_EQ(Entry("sprF").collisionClass, 3) << "the last class token wins, in any case";
  // Seven entries from index 0 make the last standard index 6.
  EXPECT_EQ(theWorld->lastStandardSprite, 6);
}

TEST_F(SpriteRegistry, NamesAreFoundInAnyCaseAndUnknownNamesGiveZero) {
  WriteStandard("sprNone\nsprBlack\nSprObject,CSTATEK\n");
  BuildSpriteRegistry(kSpritesStandard);
  // Names are stored upper-cased and compared without case; an unknown name gives 0, the index of
  // the first entry.
  EXPECT_EQ(SpriteId("SPRblack"), 1);
  EXPECT_EQ(SpriteId("sprblack"), 1);
  EXPECT_EQ(SpriteId("sprObject"), 2);
  EXPECT_EQ(SpriteId("a"), 0);
  EXPECT_STREQ(theWorld->spriteTable[2].name, "SPROBJECT") << "names are upper-cased once read";
}

TEST_F(SpriteRegistry, TheFirstOfTwoEqualNamesAnswers) {
  WriteStandard("sprNone\nsprTwin,CS\nsprOther\nSPRTWIN,CSA\n");
  BuildSpriteRegistry(kSpritesStandard);
  // Of two equal names, the lower index is the one SpriteId finds.
  EXPECT_EQ(SpriteId("sprTwin"), 1);
}

TEST_F(SpriteRegistry, TheLevelListFollowsTheStandardOne) {
  WriteStandard("sprNone\nsprBlack\n");
  WriteLevel("sprJaskA1,CS\n# a comment\nsprJaskB1\n");
  BuildSpriteRegistry(kSpritesStandard);
  BuildSpriteRegistry(kSpritesLevel);
  // Level ids continue after the last standard one, and the comment line takes no id, so sprJaskB1
  // gets 3 rather than 4.
  EXPECT_EQ(SpriteId("sprJaskA1"), 2);
  EXPECT_EQ(SpriteId("sprJaskB1"), 3);
  EXPECT_EQ(SpriteId("sprBlack"), 1) << "the standard names stay in the index";
  EXPECT_EQ(theWorld->lastStandardSprite, 1);
  EXPECT_EQ(theWorld->lastSprite, 3);
  // Releasing the level names drops lastSprite back to lastStandardSprite and empties the names
  // that were above it.
  ReleaseSprites(kSpritesLevelNames);
  EXPECT_EQ(theWorld->lastSprite, 1);
  EXPECT_STREQ(theWorld->spriteTable[2].name, "");
}

TEST_F(SpriteRegistry, IdsAbove255AreRefusedWithAWarning) {
  std::string entries = "sprNone\n";
  // Entries 0 to 257 are written; ids stop at 255, so spr256 and spr257 are refused, one warning
  // each.
  for (int i = 1; i < 258; ++i) entries += "spr" + std::to_string(i) + "\n";
  WriteStandard(entries);
  BuildSpriteRegistry(kSpritesStandard);
  EXPECT_EQ(theWorld->lastStandardSprite, 255);
  EXPECT_EQ(SpriteId("spr255"), 255);
  EXPECT_EQ(SpriteId("spr256"), 0);
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Too many spr opended", "Too many spr opended"}));
}

TEST_F(SpriteRegistry, ALocationListsTheLevelSpritesItsNamesContain) {
  WriteStandard("sprNone\nsprDzialkoStd\n");
  WriteLevel("sprDzialkoTank\nsprDzialkoTankOrigin\nsprDzialkoTank@\nsprWulkan\nsprJaskTlo1\n");
  BuildSpriteRegistry(kSpritesStandard);
  BuildSpriteRegistry(kSpritesLevel);
  // The t_ prefix is dropped and every level sprite whose name contains the rest, in any case, is
  // appended: sprDzialkoTank, its Origin and its @ variant give 2, 3 and 4.
  RegisterLocationSprites(*location, "t_dzialkoTank");
  EXPECT_EQ(std::vector<int>(location->spriteIds, location->spriteIds + location->spriteCount),
            (std::vector<int>{2, 3, 4})) << "a type name loses its t_; standard sprites are never listed";
  RegisterLocationSprites(*location, "sprDzialkoTank@");
  // sprDzialkoTank@ matches only id 4, which is already listed, so the count stays 3.
  EXPECT_EQ(location->spriteCount, 3) << "a sprite is listed once";
  RegisterLocationSprites(*location, "sprjasktlo1");
  // sprWulkan (5) is not taken by "sprjasktlo1", so only id 6 is appended here, and sprWulkan
  // joins later at position 4.
  EXPECT_EQ(location->spriteIds[3], 6);
  RegisterLocationSprites(*location, "t_wulkan");
  EXPECT_EQ(location->spriteIds[4], 5);
}

class SpriteBudget : public SpriteRegistry {
 protected:
  // Five level sprites of a little over 2 MB each: three fill the budget, the fourth passes it.
  void SetUp() override {
    SpriteRegistry::SetUp();
    WriteStandard("sprNone\n");
    std::string level;
    for (const char* name : {"sprBigA", "sprBigB", "sprBigC", "sprBigD", "sprBigE"}) {
      // Each sprite is one frame of 1500 by 1400, that is 2,100,000 pixels.
      world_test::WriteSpriteFiles(name, 1, 1500, 1400);
      level += std::string(name) + "\n";
    }
    WriteLevel(level);
    BuildSpriteRegistry(kSpritesStandard);
    BuildSpriteRegistry(kSpritesLevel);
  }
  Location* Listing(int row, std::initializer_list<const char*> names) {
    // The location goes into the world grid at its row, column 0, before its sprites are
    // registered.
    Location* l = NewLocation(row, 0);
    theWorld->locations[row][0] = l;
    for (const char* name : names) RegisterLocationSprites(*l, name);
    return l;
  }
  // A sprite counts as loaded while its pointer in the sprites table is set.
  bool Loaded(const char* name) { return theWorld->sprites[SpriteId(name)] != nullptr; }
};

TEST_F(SpriteBudget, OverBudgetTheOldestSpritesOfOtherLocationsGo) {
  Location* first = Listing(1, {"sprBigA", "sprBigB", "sprBigC"});
  Location* second = Listing(2, {"sprBigD", "sprBigE"});
  LoadLocationSprites(*first);
  EXPECT_TRUE(Loaded("sprBigA") && Loaded("sprBigB") && Loaded("sprBigC"));
  // Loading D and E evicts A and then B in order of their load stamps, stopping as soon as the
  // total fits again, so C survives.
  LoadLocationSprites(*second);
  EXPECT_FALSE(Loaded("sprBigA")) << "the least recently used goes first";
  EXPECT_FALSE(Loaded("sprBigB"));
  EXPECT_TRUE(Loaded("sprBigC")) << "eviction stops once under budget";
  EXPECT_TRUE(Loaded("sprBigD") && Loaded("sprBigE"));
}

TEST_F(SpriteBudget, ALocationsOwnSpritesAreNeverEvicted) {
  Location* greedy = Listing(1, {"sprBigA", "sprBigB", "sprBigC", "sprBigD", "sprBigE"});
  // Eviction only takes sprites of other locations, so all five stay loaded even over the budget.
  LoadLocationSprites(*greedy);
  for (const char* name : {"sprBigA", "sprBigB", "sprBigC", "sprBigD", "sprBigE"}) EXPECT_TRUE(Loaded(name)) << name;
}

TEST_F(SpriteBudget, StampsRestartFromZeroKeepingTheirOrder) {
  Location* first = Listing(1, {"sprBigA", "sprBigB"});
  Location* second = Listing(2, {"sprBigC", "sprBigD", "sprBigE"});
  LoadLocationSprites(*first);
  // A stamp this close to its limit forces renumbering during the next load.
  theWorld->loadStamp = 4998;  // a long game
  LoadLocationSprites(*second);
  // After renumbering, the counter restarts near zero and the relative order of all stamps is
  // kept, so B stays older than the sprites loaded after it.
  EXPECT_LE(theWorld->loadStamp, 5);
  std::vector<int> stamps;
  for (const char* name : {"sprBigC", "sprBigD", "sprBigE"}) stamps.push_back(theWorld->spriteTable[SpriteId(name)].stamp);
  EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));
  EXPECT_LT(stamps.back(), theWorld->loadStamp);
  EXPECT_GE(stamps.front(), 0);
  EXPECT_LT(theWorld->spriteTable[SpriteId("sprBigB")].stamp, stamps.front()) << "older stays older";
}

}  // namespace

// The loader's reading of object lines: which objects a line makes on which plane, with which
// record, which sprites it registers, and what it skips.
#include <gtest/gtest.h>

#include <vector>

#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/oc_anim.h"
#include "loader/world_level_link.h"
#include "../world/world_test_support.h"
#include "loader_test_support.h"
#include "pendra/sprite.h"
#include "world/object_ops.h"

namespace {

using loader_test::BoundRecords;
using loader_test::PlaneRecords;

// One tag per test class; rows name classes by these tags, and each class records the tag it was
// made as.
constexpr char kShipTag[] = "TestShip";
constexpr char kGunTag[] = "TestGun";
constexpr char kVolcanoTag[] = "TestVolcano";
using TestShip = loader_test::NotingClass<kShipTag>;
using TestGun = loader_test::NotingClass<kGunTag>;
using TestVolcano = loader_test::NotingClass<kVolcanoTag>;

// Seven primitive types and one main type drawn with sprTlo; t_saver has no row in kRowsWithPairs,
// so it makes no object.
constexpr char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_rand\nt_anim\nt_wulkan\nt_statekUfo\nt_dzialkoA\nt_saver\n"
    "TYPE_MAIN:\nback_plane\nwalls:\nsprTlo back_plane t_zero\n";
// One map row of two filled cells: locations (0, 0) and (0, 1) exist and (1, 0) does not.
constexpr char kLevelBin[] = "lev:\nNN\nStartX:\n0\nStartY:\n0\n";
constexpr char kSpriteList[] =
    "spr:\nsprTlo\nsprSkala,CS\nsprAnim\nsprWulkan\nsprWulkanLawa\nsprUfo\nsprDzialkoA\n";

// The pair rule with classes of the test's own: the same shapes the enemy rows take.
const TypeClassRow kRowsWithPairs[] = {
    {{"t_zero", "t_rand"}, {}, kTypeScenery},
    {{"t_anim"}, {{kAnimClassTag, 0, 0}}, kTypeScenery},
    {{"t_wulkan"}, {{kVolcanoTag, 0, 0}}, 0},
    {{"t_dzialkoA"}, {{kGunTag, 0, 0}, {kShipTag, 0, -80}}, 0},
    {{"t_statekUfo"}, {{kShipTag, 0, -20}, {kShipTag, 0, 50}}, 0},
};

class ObjectLines : public loader_test::LoaderTest {
 protected:
  // Minimal data files go into the sandbox's "lev" directory, and the classes are registered
  // before the plan reads the definitions.
  void SetUp() override {
    LoaderTest::SetUp();
    loader_test::WriteFile("standart_spr", "standart_spr:\nsprNone\n");
    loader_test::WriteFile("lev/types", kTypes);
    loader_test::WriteFile("lev/level_bin", kLevelBin);
    loader_test::WriteFile("lev/lista_spr", kSpriteList);
    RegisterAnimClass();
    RegisterBehaviourClass(kShipTag, &TestShip::Make);
    RegisterBehaviourClass(kGunTag, &TestGun::Make);
    RegisterBehaviourClass(kVolcanoTag, &TestVolcano::Make);
    UseLevel("lev");
    ASSERT_TRUE(plan.ReadDefinitions("lev", &TheWorldLevelLink()));
  }

  // Loads a level file whose location (0, 0) holds the given plane texts.
  void Load(const std::string& back, const std::string& middle, const std::string& action) {
    // Each plane's text follows its label directly, so an empty string leaves that plane empty.
    loader_test::WriteFile("lev/level", "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n\n[LOC_0_0]\n\nback_plane:\n" +
                                            back + "\nmiddle_plane:\n" + middle +
                                            "\naction_plane:\n" + action);
    ASSERT_TRUE(LoadLevelFile(plan, kRowsWithPairs));
    here = theWorld->At(0, 0);
    ASSERT_NE(here, nullptr);
    // Making the loaded location current lets the frames a test then runs work on it.
    theWorld->current = here;
  }

  int Id(const char* name) { return SpriteId(name); }
  // Looks only at the first spriteCount ids of the location.
  bool Registered(const Location& location, const char* name) {
    for (int i = 0; i < location.spriteCount; ++i)
      if (location.spriteIds[i] == Id(name)) return true;
    return false;
  }
  int Behaviours(const Location& location) {
    int count = 0;
    for (AObj* behaviour : location.aobjs) count += behaviour != nullptr;
    return count;
  }

  LevelPlan plan;
  Location* here = nullptr;
};

// With no behaviour the picture is never stepped: frame 2 survives 12 frames even with a 5-frame
// sprite.
TEST_F(ObjectLines, ARandomPictureOnTheBackPlaneKeepsItsFrameAndIsNeverAnimated) {
  Load("t_rand,0,0,sprTlo,2,1,0,3,0\n", "", "");
  std::vector<Obj> back = PlaneRecords(*here, 0);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].sprite, Id("sprTlo"));
  EXPECT_EQ(back[0].frame, 2);
  EXPECT_EQ(back[0].drawFlags, 1);
  EXPECT_EQ(back[0].counter, 3);
  EXPECT_EQ(Behaviours(*here), 0) << "a plain picture has no behaviour";
  theWorld->sprites[Id("sprTlo")] = world_test::MakeSprite(5);
  for (int tick = 0; tick < 12; ++tick) here->Frame();
  EXPECT_EQ(PlaneRecords(*here, 0)[0].frame, 2);
  EXPECT_TRUE(Registered(*here, "sprTlo"));
}

TEST_F(ObjectLines, AnAnimatedPictureRunsOnAnyPlaneWithTheLinesSprite) {
  // The back-plane line is read first, so its behaviour takes slot 1 and the action one slot 2;
  // lastObj ends on the action record, the last one made.
  Load("t_anim,30,40,sprAnim,1,0,0,0,0\n", "", "t_anim,7,8,sprAnim,0,1,3,2,9\n");
  std::vector<Obj> back = PlaneRecords(*here, 0), action = PlaneRecords(*here, 2);
  ASSERT_EQ(back.size(), 1u);
  ASSERT_EQ(action.size(), 1u) << "made once on the action plane, not twice";
  EXPECT_EQ(action[0].x, 7);
  EXPECT_EQ(action[0].y, 8);
  EXPECT_EQ(action[0].sprite, Id("sprAnim"));
  EXPECT_EQ(action[0].state, 3);
  EXPECT_EQ(action[0].counter, 2);
  EXPECT_EQ(action[0].value, 9);
  ASSERT_EQ(Behaviours(*here), 2);
  EXPECT_EQ(here->aobjs[1]->obj, &here->objs[back[0].index]) << "file order gives the slots";
  EXPECT_EQ(theWorld->lastAObj, 2);
  EXPECT_EQ(theWorld->lastObj, action[0].index);
  theWorld->sprites[Id("sprAnim")] = world_test::MakeSprite(4);
  here->Frame();
  // The back-plane anim started at frame 1 and one frame moves it to 2.
  EXPECT_EQ(here->aobjs[1]->obj->frame, 2) << "state 0 loops forward with no delay";
}

// A typed type on the middle plane makes no object and no class, but registers the sprites of its
// type, exactly two.
TEST_F(ObjectLines, AVolcanoOnTheMiddlePlaneOnlyRegistersItsSprites) {
  Load("", "t_wulkan,10,20,sprTlo,0,0,0,0,0\n", "");
  EXPECT_TRUE(PlaneRecords(*here, 1).empty());
  EXPECT_EQ(Behaviours(*here), 0);
  EXPECT_TRUE(Registered(*here, "sprWulkan"));
  EXPECT_TRUE(Registered(*here, "sprWulkanLawa"));
  EXPECT_FALSE(Registered(*here, "sprTlo")) << "a typed object registers by its type";
  EXPECT_EQ(here->spriteCount, 2);
}

// On the action plane the same line makes its class in slot 1, with the line's fields but sprite
// 0.
TEST_F(ObjectLines, TheSameTypeOnTheActionPlaneMakesItsClass) {
  Load("", "", "t_wulkan,10,20,sprTlo,0,1,5,6,7\n");
  ASSERT_EQ(BoundRecords().size(), 1u);
  const Obj& bound = BoundRecords()[0].obj;
  EXPECT_EQ(BoundRecords()[0].tag, kVolcanoTag);
  EXPECT_EQ(BoundRecords()[0].slot, 1);
  EXPECT_EQ(bound.sprite, 0) << "the class picks its sprite";
  EXPECT_EQ(bound.x, 10);
  EXPECT_EQ(bound.y, 20);
  EXPECT_EQ(bound.drawFlags, 1);
  EXPECT_EQ(bound.state, 5);
  EXPECT_EQ(bound.counter, 6);
  EXPECT_EQ(bound.value, 7);
}

// Each class's record keeps the line's x, and its y is the line's y plus the row's offset.
struct PairCase {
  const char* line;
  int x;
  std::vector<std::pair<const char*, int>> madeAtY;  // class and y, in slot order
};

TEST_F(ObjectLines, PairRowsMakeTwoObjectsAtTheirOffsets) {
  // t_statekUfo at y 100 with offsets -20 and 50 gives 80 and 150; t_dzialkoA at y 150 with 0 and
  // -80 gives 150 and 70.
  const PairCase cases[] = {
      {"t_statekUfo,100,100,sprUfo,0,1,4,0,0\n", 100, {{kShipTag, 80}, {kShipTag, 150}}},
      {"t_dzialkoA,50,150,sprDzialkoA,0,0,2,0,0\n", 50, {{kGunTag, 150}, {kShipTag, 70}}},
  };
  for (const PairCase& pair : cases) {
    BoundRecords().clear();
    // Each case clears the level and rereads the sprites, so slots start again at 1.
    theWorld->Clear(kClearLevel);
    UseLevel("lev");
    Load("", "", pair.line);
    ASSERT_EQ(BoundRecords().size(), pair.madeAtY.size()) << pair.line;
    for (size_t i = 0; i < pair.madeAtY.size(); ++i) {
      EXPECT_EQ(BoundRecords()[i].tag, pair.madeAtY[i].first) << pair.line;
      EXPECT_EQ(BoundRecords()[i].obj.y, pair.madeAtY[i].second) << pair.line;
      EXPECT_EQ(BoundRecords()[i].obj.x, pair.x) << pair.line;
      EXPECT_EQ(BoundRecords()[i].slot, static_cast<int>(i) + 1);
    }
  }
}

TEST_F(ObjectLines, TypesAreMatchedWithoutRegardToCaseAndUnknownOnesAreIgnored) {
  // The twelve-field line and t_nieznany have unknown types and are dropped without a box; t_saver
  // is known but has no row, so it makes nothing.
  Load("", "",
       "T_ZERO,5,6,sprSkala,0,1,2,3,4\n"
       "brak_obj,0,0,0,0,0,0,0,0,0,0,0\n"
       "t_nieznany,1,1,sprSkala,0,0,0,0,0\n"
       "T_StatekUFO,100,100,sprUfo,0,0,0,0,0\n"
       "t_saver,160,184,sprSaver,0,0,0,0,0\n");
  std::vector<Obj> action = PlaneRecords(*here, 2);
  ASSERT_EQ(action.size(), 3u) << "the picture and the two ships; t_saver has no class here";
  const Obj& picture = action.back();  // made first, so last in the list
  EXPECT_EQ(picture.x, 5);
  EXPECT_EQ(picture.sprite, Id("sprSkala"));
  EXPECT_EQ(picture.value, 4);
  EXPECT_EQ(BoundRecords().size(), 2u);
  EXPECT_TRUE(NewBoxes().empty()) << "ignored lines are not reported";
}

TEST_F(ObjectLines, ShortLinesAreSkippedAndReportedOnceWithTheFile) {
  // The three- and four-field lines make nothing; one box names the file, counts both lines and
  // quotes the first with its location and plane.
  Load("t_zero,1,2\n", "", "t_zero,5,6,sprSkala\nt_zero,5,6,sprSkala,0,0,0,0,0\n");
  EXPECT_TRUE(PlaneRecords(*here, 0).empty());
  EXPECT_EQ(PlaneRecords(*here, 2).size(), 1u);
  std::vector<std::string> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("lev/level"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("2 object line(s)"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("[LOC_0_0] back_plane: \"t_zero,1,2\""), std::string::npos) << boxes[0];
}

TEST_F(ObjectLines, EveryFilledCellGetsALocationEvenWithoutAnArea) {
  Load("", "", "");
  ASSERT_NE(theWorld->At(0, 1), nullptr);
  EXPECT_EQ(theWorld->At(0, 1)->row, 0);
  EXPECT_EQ(theWorld->At(0, 1)->column, 1);
  EXPECT_EQ(theWorld->At(1, 0), nullptr);
  // The second cell's location exists with every plane empty, lastPos -1.
  for (int plane = 0; plane < kPlaneCount; ++plane) EXPECT_EQ(theWorld->At(0, 1)->lastPos[plane], -1);
}

TEST_F(ObjectLines, AMissingLevelFileLeavesNoLocationsAndSaysWhichFile) {
  std::filesystem::remove("lev/level");
  // Called with only the plan, without a row table.
  EXPECT_FALSE(LoadLevelFile(plan));
  EXPECT_EQ(theWorld->At(0, 0), nullptr);
  std::vector<std::string> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("lev/level"), std::string::npos) << boxes[0];
}

TEST_F(ObjectLines, AFullLocationStopsMakingObjectsWithoutBreakingTheRest) {
  std::string lines;
  // 160 lines of a pair type ask for 320 behaviours; only 300 are made, in slots 1 to 300, and the
  // loader reports the overflow in a box.
  for (int i = 0; i < 160; ++i) lines += "t_statekUfo,100,100,sprUfo,0,0,0,0,0\n";
  Load("", "", lines);
  EXPECT_EQ(BoundRecords().size(), 300u) << "slots 1..300";
  for (const loader_test::BoundRecord& record : BoundRecords()) EXPECT_GE(record.slot, 1);
  std::vector<std::string> boxes = NewBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], "Za duzo utworzonych AObj");
}

}  // namespace

// The game context: the walk checks of the collision and draw passes, the draw pass with its
// planes, offsets, shading and shake, switching location with the player, and clean-up.
#include <gtest/gtest.h>

#include <cstring>

#include "pendra/screen.h"
#include "world/collision_map.h"
#include "world/object_ops.h"
#include "world/player_ship_base.h"
#include "world_test_support.h"

namespace {

using world_test::Recorder;
using world_test::WorldTest;

// Fixture whose current location has a collision map and three Objs chained on the action plane,
// so the walks of both Frame and Draw have a list to check.
class WalkChecks : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CreateCollisionMap();
    // The buffer is the screen's pixel memory, and its pitch equals its width of 320, so pixel (x,
    // y) sits at y * 320 + x.
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
    // Each AddObjBack with -1 appends to the plane; members keeps the three indexes in list order,
    // so a test can break the chain at a known position.
    for (int i = 0; i < 3; ++i) members[i] = AddObjBack(*location, -1, kActionPlane);
  }
  std::vector<uint8_t> buffer;
  Screen screen;
  int members[3] = {};
};

// With intact links, neither the collision walk in Frame nor the draw walk in Draw shows a warning
// box.
TEST_F(WalkChecks, CorrectListsShowNoBox) {
  location->Frame();
  location->Draw(&screen);
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(WalkChecks, AListThatEndsEarlyIsReportedByEachPass) {
  // The chain now ends at the second member while the plane still holds three. Frame and Draw each
  // notice this and add their own box, and the two texts differ by one space.
  location->objs[members[1]].next = -1;  // the third member is cut off
  location->Frame();
  location->Draw(&screen);
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Linki sie za szybko koncza,plan[2],AObj[1]",
                                                  "Linki sie zaszybko koncza,plan[2],AObj[1]"}));
}

TEST_F(WalkChecks, AnUnclosedLastLinkIsReported) {
  // The last member's next points at 77 instead of ending the list. Only Frame runs here, and its
  // box names the plane, the member's position and the stray index.
  location->objs[members[2]].next = 77;
  location->Frame();
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"Wystapilo niedomkniecie linku,plan[2],AObj[2],now[77]"});
}

TEST_F(WalkChecks, AnInactiveMemberIsReportedAndTheWalkStaysOnIt) {
  // Clearing flags makes member 1 inactive. A single Draw then gives two identical boxes for that
  // one member.
  location->objs[members[1]].flags = 0;
  location->Draw(&screen);
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Obj wskazany nieaktywny", "Obj wskazany nieaktywny"}));
}

class DrawPass : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    buffer.assign(320 * 200, 0);
    screen.init(buffer.data(), 320, 200, 320, 0);
  }
  // Reads one pixel with the same y * 320 + x layout that was given to screen.init.
  uint8_t At(int x, int y) const { return buffer[static_cast<size_t>(y * 320 + x)]; }
  std::vector<uint8_t> buffer;
  Screen screen;
};

// Builds a one-frame sprite of width x height filled with one colour. The caller gets the new
// object and hands it to PutSprite, which lets the world own it.
Sprite* Block(uint8_t colour, int width, int height) {
  auto* sprite = new Sprite;
  std::vector<uint8_t> picture(static_cast<size_t>(width * height), colour);
  sprite->add_frame(picture.data(), width, 0, 0, width, height, 0, 0, 0);
  return sprite;
}

// Both blocks are 10x10 at (20, 20), covering columns 20..29. With plane 1 shifted by offsetX 100,
// its block lands on 120..129, so column 125 reads its colour 5, while column 25 holds plane 3's
// colour 9.
TEST_F(DrawPass, PlanesAreDrawnInOrderAtTheirOffsets) {
  PutSprite(1, Block(5, 10, 10));
  PutSprite(2, Block(9, 10, 10));
  theWorld->current = location;
  CreateObj(3, 20, 20, 2, 0, 0);  // plane 3 covers plane 1
  CreateObj(1, 20, 20, 1, 0, 0);
  theWorld->planes[1].offsetX = 100;
  location->Draw(&screen);
  EXPECT_EQ(At(25, 25), 9);
  EXPECT_EQ(At(125, 25), 5) << "plane 1 is drawn at its offset";
}

TEST_F(DrawPass, KindTwoHundredOneIsDrawnShadedByItsCounter) {
  PutSprite(1, Block(5, 4, 4));
  int index = CreateObj(2, 0, 0, 1, 0, 0);
  location->objs[index].flags |= kKindShaded;
  // Counter 255 leaves the pixel at the cleared value 0, and counter 0 gives the sprite's full
  // colour 5, so the shade follows the counter.
  location->objs[index].counter = 255;  // fully faded
  location->Draw(&screen);
  EXPECT_EQ(At(1, 1), 0);
  location->objs[index].counter = 0;
  location->Draw(&screen);
  EXPECT_EQ(At(1, 1), 5);
}

TEST_F(DrawPass, ShakeShiftsThePictureAndCoversTheEdges) {
  theWorld->spriteIndex.Create(kSpriteIds, VQE_HASH_OWN_LABELS, 0, kSpriteIds);
  PutSprite(0, Block(7, 320, 200));  // stands in for SPRblack: unknown names give id 0
  // A one-pixel-wide column placed at x = 160 makes the shift measurable: the first column on row
  // 100 that holds colour 5, minus 160.
  PutSprite(1, Block(5, 1, 200));
  CreateObj(2, 160, 0, 1, 0, 0);
  // With shake 40, each measured shift must stay in [-20, 20), and at least one of the 20 frames
  // must be shifted at all.
  theWorld->shake = 40;
  bool shifted = false;
  for (int frame = 0; frame < 20; ++frame) {
    // Resetting the origin and clearing the buffer each frame stops the previous frame's picture
    // from answering this frame's search.
    screen.origin(0, 0);
    std::fill(buffer.begin(), buffer.end(), 0);
    location->Draw(&screen);
    int column = 0;
    while (column < 320 && At(column, 100) != 5) ++column;
    int shift = column - 160;
    EXPECT_GE(shift, -20);
    EXPECT_LT(shift, 20);
    shifted |= shift != 0;
    if (shift > 0) {
      // A right shift of s leaves columns 0..s-1 uncovered, so column s-1 must hold the cover's
      // colour 7. For example, s = 5 checks column 4.
      EXPECT_EQ(At(shift - 1, 100), 7) << "the uncovered left edge is black";
    }
    if (shift < 0) {
      // A negative shift s uncovers the right side, and column 320 + s is checked. For example, s
      // = -3 checks column 317.
      EXPECT_EQ(At(319 + shift + 1, 100), 7) << "the uncovered right edge is black";
    }
  }
  EXPECT_TRUE(shifted);
}

// Fixture with a second location at column 1 of row 0, and the player ship bound to an
// action-plane Obj carrying two attachments. It also holds one scenery Obj and a recorder whose
// Obj must stay behind.
class SwitchLocation : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    other = NewLocation(0, 1);
    theWorld->locations[0][1] = other;
    ship = NewBehaviour<Ship>();
    location->aobjs[0] = ship;
    // Frame 7 and drawFlags 1 on the ship's Obj let the test show the move keeps them.
    int index = CreateObj(kActionPlane, 300, 100, 0, 7, 1);
    Bind(ship, "Ship", index);
    theWorld->player = ship;
    theWorld->playerShip = ship;
    // Frames 2 and 3 identify the attachments after the move, because their pointers are rewritten
    // to Objs in the other location.
    ship->attached[3] = &location->objs[CreateObj(kActionPlane, 290, 95, 0, 2, 0)];
    ship->extraAttached = &location->objs[CreateObj(kActionPlane, 280, 90, 0, 3, 0)];
    scenery = CreateObj(kActionPlane, 50, 50, 0, 4, 0);
    sleeper = AddRecorder();
  }
  class Ship : public PlayerShipBase {};
  Location* other = nullptr;
  Ship* ship = nullptr;
  int scenery = -1;
  Recorder* sleeper = nullptr;
};

TEST_F(SwitchLocation, ThePlayerAndItsAttachmentsMoveToTheNewLocation) {
  // A nonzero shake shows that entering another location resets it to 0.
  theWorld->shake = 9;
  theWorld->Enter(0, 1);
  EXPECT_EQ(theWorld->current, other);
  EXPECT_EQ(theWorld->column, 1);
  EXPECT_EQ(other->aobjs[0], ship);
  EXPECT_EQ(location->aobjs[0], nullptr);
  // The pointer difference must fall in [0, kObjCount), which proves the ship's Obj now lives
  // inside other's objs array.
  ASSERT_GE(ship->obj - other->objs, 0);
  ASSERT_LT(ship->obj - other->objs, kObjCount);
  EXPECT_EQ(ship->obj->x, 300);
  EXPECT_EQ(ship->obj->frame, 7);
  EXPECT_EQ(ship->obj->drawFlags, 1);
  EXPECT_EQ(ship->attached[3]->frame, 2);
  EXPECT_EQ(ship->extraAttached->frame, 3);
  // lastPos is the last occupied position. Three moved Objs give 2 in the new location, and the
  // two left behind give 1.
  EXPECT_EQ(other->lastPos[kActionPlane], 2) << "ship and two attachments";
  EXPECT_EQ(location->lastPos[kActionPlane], 1) << "the scenery and the sleeping behaviour's Obj stay";
  EXPECT_EQ(location->entered, 1);
  EXPECT_EQ(theWorld->shake, 0);
}

TEST_F(SwitchLocation, ObjectsLeftBehindSleepAndAreThereOnReturn) {
  theWorld->Enter(0, 1);
  // The recorder stays in the old location's aobjs, so a frame of the new current location leaves
  // its update count at 0.
  other->Frame();
  EXPECT_EQ(sleeper->updates, 0) << "a location that is not current is not updated";
  theWorld->Enter(0, 0);
  EXPECT_EQ(theWorld->current, location);
  EXPECT_EQ(location->objs[scenery].frame, 4);
  EXPECT_TRUE(location->objs[scenery].InUse());
  // On return, each slot holds what it held before the switch: the ship in slot 0 and the recorder
  // in slot 1.
  EXPECT_EQ(location->aobjs[1], sleeper);
  EXPECT_EQ(location->aobjs[0], ship);
  location->Frame();
  EXPECT_EQ(sleeper->updates, 1);
}

TEST_F(SwitchLocation, EnteringTheSameLocationMovesNothing) {
  Obj* before = ship->obj;
  // Entering the current location again keeps the ship's Obj pointer and leaves entered at 0.
  theWorld->Enter(0, 0);
  EXPECT_EQ(ship->obj, before);
  EXPECT_EQ(location->entered, 0);
}

TEST_F(SwitchLocation, TheMarkerIsTakenFromTheLocationItLivesIn) {
  int marker = CreateObj(kMarkerPlane, 0, 0, 0, 0, 0);
  ship->marker = &location->objs[marker];
  int stranger = CreateObj(kMarkerPlane, 0, 0, 0, 0, 0);
  (void)stranger;
  // An Obj in the new location's marker plane must survive the switch, while the old location's
  // marker Obj is freed and ship->marker is cleared.
  int otherMember = AddObjFront(*other, -1, kMarkerPlane);
  theWorld->Enter(0, 1);
  EXPECT_EQ(ship->marker, nullptr);
  EXPECT_FALSE(location->objs[marker].InUse());
  EXPECT_TRUE(other->objs[otherMember].InUse()) << "nothing of the new location is removed";
}

TEST_F(SwitchLocation, ClearingTheLevelReleasesEveryLocationAndItsBehaviours) {
  // kClearLevel empties both grid cells, the current location and the player. The following Frame
  // must then run with no location and no effect.
  theWorld->Clear(kClearLevel);
  EXPECT_EQ(theWorld->locations[0][0], nullptr);
  EXPECT_EQ(theWorld->locations[0][1], nullptr);
  EXPECT_EQ(theWorld->current, nullptr);
  EXPECT_EQ(theWorld->player, nullptr);
  theWorld->Frame();  // nothing left to run, nothing breaks
}

}  // namespace

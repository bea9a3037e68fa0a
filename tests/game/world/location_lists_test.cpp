// Slots, records and plane lists of a location.
#include <gtest/gtest.h>

#include "world/location.h"
#include "world_test_support.h"

namespace {

using world_test::WorldTest;

class LocationLists : public WorldTest {
 protected:
  // The plane's members from the head, following the links.
  std::vector<int> Members(int plane) {
    // The size guard stops the walk once kObjCount + 1 indices are collected, so links that loop
    // back end the test with an over-long vector instead of hanging it.
    std::vector<int> order;
    for (int index = location->head[plane]; index >= 0 && order.size() <= kObjCount;
         index = location->objs[index].next)
      order.push_back(index);
    return order;
  }
};

// -1 marks an empty plane in both head and lastPos; lastPos holds the member count minus one, as
// the later tests show with 6 for seven members.
TEST_F(LocationLists, NewLocationHasEmptyPlanesAndNoBehaviours) {
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    EXPECT_EQ(location->head[plane], -1);
    EXPECT_EQ(location->lastPos[plane], -1);
  }
  for (AObj* slot : location->aobjs) EXPECT_EQ(slot, nullptr);
}

TEST_F(LocationLists, BehaviourSlotsRunFromOneToThreeHundredThenWarn) {
  // AllocAObj only reports the lowest free slot from 1 upward and does not reserve it: this call
  // and the loop's first call both return 1.
  EXPECT_EQ(AllocAObj(*location), 1) << "slot 0 is the player's and is never handed out";
  for (int slot = 1; slot <= 300; ++slot) {
    ASSERT_EQ(AllocAObj(*location), slot);
    // Storing a behaviour in the slot is what makes it taken, so the next AllocAObj moves on to
    // slot + 1.
    location->aobjs[slot] = NewBehaviour<AObj>();
  }
  EXPECT_TRUE(NewBoxes().empty());
  // With slots 1 to 300 all filled, the request fails with -1 and raises exactly one warning box.
  EXPECT_EQ(AllocAObj(*location), -1) << "the 301st behaviour finds no slot";
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"Za duzo utworzonych AObj"});
  // Releasing the behaviour is not enough; the slot must also be set to nullptr before AllocAObj
  // sees it as free again.
  ReleaseBehaviour(location->aobjs[120]);
  location->aobjs[120] = nullptr;
  EXPECT_EQ(AllocAObj(*location), 120) << "the lowest free slot is reused";
}

TEST_F(LocationLists, RecordsRunOutAfterAllThreeHundredAndOneWithAWarning) {
  // Records, unlike behaviour slots, are handed out from index 0 in ascending order.
  for (int i = 0; i < kObjCount; ++i) ASSERT_EQ(AllocObj(*location), i);
  EXPECT_TRUE(NewBoxes().empty());
  EXPECT_EQ(AllocObj(*location), -1);
  // AddObjFront goes through the same allocation, so it fails with -1 and adds a second, identical
  // warning.
  EXPECT_EQ(AddObjFront(*location, -1, 2), -1);
  EXPECT_EQ(location->lastPos[2], -1) << "a failed creation leaves the plane alone";
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"Za duzo utworzonych obj", "Za duzo utworzonych obj"}));
}

TEST_F(LocationLists, FrontAndBackInsertionsKeepTheListInOrder) {
  // AddObjFront inserts before the given record and AddObjBack after it; with -1 they insert at
  // the head and the tail respectively.
  int a = AddObjFront(*location, -1, 3);  // [a]
  int b = AddObjFront(*location, -1, 3);  // [b a]
  int c = AddObjBack(*location, -1, 3);   // [b a c]
  int d = AddObjFront(*location, a, 3);   // [b d a c]
  int e = AddObjBack(*location, b, 3);    // [b e d a c]
  int f = AddObjBack(*location, c, 3);    // [b e d a c f]
  int g = AddObjFront(*location, b, 3);   // [g b e d a c f]
  EXPECT_EQ(Members(3), (std::vector<int>{g, b, e, d, a, c, f}));
  EXPECT_EQ(location->lastPos[3], 6);
  EXPECT_EQ(location->objs[g].prev, -1);
  EXPECT_EQ(location->objs[f].next, -1);
  // Each linked record carries its own array index in its index field.
  for (int index : Members(3)) EXPECT_EQ(location->objs[index].index, index);
  // These three removals cover the head, a middle member and the tail, so every relinking case is
  // exercised; the head passes to b and the tail to c.
  RemoveObj(*location, g, 3);
  RemoveObj(*location, a, 3);
  RemoveObj(*location, f, 3);
  EXPECT_EQ(Members(3), (std::vector<int>{b, e, d, c}));
  EXPECT_EQ(location->objs[b].prev, -1);
  EXPECT_EQ(location->objs[c].next, -1);
  EXPECT_EQ(location->lastPos[3], 3);
  EXPECT_FALSE(location->objs[a].InUse());
  EXPECT_EQ(location->objs[a].x, 0);
}

TEST_F(LocationLists, RemovingTheOnlyMemberEmptiesThePlane) {
  int only = AddObjBack(*location, -1, 5);
  location->objs[only].x = 17;
  RemoveObj(*location, only, 5);
  EXPECT_EQ(location->head[5], -1);
  EXPECT_EQ(location->lastPos[5], -1);
  EXPECT_FALSE(location->objs[only].InUse());
  // Removing a record that is no longer in use must not touch the plane again, so lastPos stays -1
  // instead of dropping further.
  RemoveObj(*location, only, 5);
  EXPECT_EQ(location->lastPos[5], -1) << "removing a free record does nothing";
}

// GetPsy takes a 0-based position and follows that many next links from the head: position 2 on [a
// b c] gives c.
TEST_F(LocationLists, GetPsyWalksFromTheHead) {
  int a = AddObjBack(*location, -1, 2);
  int b = AddObjBack(*location, -1, 2);
  int c = AddObjBack(*location, -1, 2);
  EXPECT_EQ(GetPsy(*location, 0, 2), a);
  EXPECT_EQ(GetPsy(*location, -4, 2), a) << "below 1 gives the head";
  EXPECT_EQ(GetPsy(*location, 1, 2), b);
  EXPECT_EQ(GetPsy(*location, 2, 2), c);
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(LocationLists, GetPsyBeyondTheListWarnsAndGivesZero) {
  AddObjBack(*location, -1, 2);
  AddObjBack(*location, -1, 2);
  // Position 2 on a two-member plane runs past the tail, so GetPsy warns and returns 0, the same
  // value it returns for an empty plane on the next line.
  EXPECT_EQ(GetPsy(*location, 2, 2), 0);
  EXPECT_EQ(GetPsy(*location, 0, 6), 0) << "any position on an empty plane";
  EXPECT_EQ(NewBoxes(), (std::vector<std::string>{"GetPsy:rzadasz za durzego obj", "GetPsy:rzadasz za durzego obj"}));
}

TEST_F(LocationLists, GetPsyStaysOnAnInactiveRecordAndNamesIt) {
  int a = AddObjBack(*location, -1, 2);
  int b = AddObjBack(*location, -1, 2);
  AddObjBack(*location, -1, 2);
  // Clearing flags makes InUse false while b stays linked between a and the third record.
  location->objs[b].flags = 0;  // a broken list: b is linked but free
  // The walk stops at the first record it finds not in use, returning b for position 2 and naming
  // b's index in the warning.
  EXPECT_EQ(GetPsy(*location, 2, 2), b);
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"GetPsy:Obj wskazany nieaktywny:" + std::to_string(b)});
  // Position 0 never leaves the head, so it reaches a without meeting b.
  EXPECT_EQ(GetPsy(*location, 0, 2), a);
}

}  // namespace

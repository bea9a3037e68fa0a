// Mission items: keys, monks and pilots taken by touch with their notices, generators shot to
// pieces, and items collected before a restart that do not come back.
#include <gtest/gtest.h>

#include "mission_test_support.h"

namespace {

using mission_test::MissionTest;

// Adds the standard sprites and the message window, so the notices can be checked.
class MissionItem : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    RegisterStandardSprites();
    LoadMessagesAndWindow();
  }
  // Place receives the number before the type, the reverse of this helper's parameter order. The
  // state of 4 is replaced by kItemWaiting.
  OCKey* PlaceItem(int type, int number, int x = 120, int y = 150) {
    return Place<OCKey>("OCKey", x, y, 4, number, type);
  }
  // What the collision pass does when the ship touches a pick-up.
  void Touch(OCKey* item) {
    // Mimics the collision pass: a pick-up that ApplyPickup reports with a positive result is
    // marked as hit.
    if (ship->ApplyPickup(item->obj->counter, item->obj->Kind()) > 0) item->obj->hitState = 1;
  }
};

// Placing an item is enough to set the mission kind. Only the generator has no stand, and it is
// the only item whose kind is not checked.
TEST_F(MissionItem, EachItemTellsTheLevelsMission) {
  struct Case {
    int type;
    int kind;
    const char* sprite;
    const char* stand;
  };
  for (Case c : {Case{kItemKey, kMissionKeys, "sprKey2", "sprKeyPodstawa"}, Case{kItemMonk, kMissionMonks, "sprMnich1", "sprMnichPod1"},
                 Case{kItemPilot, kMissionPilots, "sprPilot", "sprPilotPod"},
                 Case{kItemGenerator, kMissionGenerators, "sprGenerator", nullptr}}) {
    theWorld->mission.lastKind = 0;
    OCKey* item = PlaceItem(c.type, 1);
    EXPECT_EQ(theWorld->mission.lastKind, c.kind);
    EXPECT_EQ(item->obj->sprite, SpriteId(c.sprite));
    EXPECT_EQ(item->obj->state, kItemWaiting) << "whatever its line's state was";
    if (c.stand != nullptr) {
      EXPECT_EQ(CountSprite(kActionPlane, c.stand), 1) << c.stand;
    }
    if (c.type != kItemGenerator) {
      EXPECT_EQ(item->obj->Kind(), c.kind) << "a pick-up of its kind";
    }
  }
}

TEST_F(MissionItem, ATakenKeyIsRecordedAnnouncedAndRemoved) {
  OCKey* key = PlaceItem(kItemKey, 2);
  EXPECT_EQ(CountSprite(kActionPlane, "sprKeyPodstawa"), 1);
  // The stand is the record at the head of the action plane. For a key at (120, 150), it sits at
  // (160, 185).
  Obj* stand = &location->objs[location->head[kActionPlane]];
  EXPECT_EQ(stand->x, 160);
  EXPECT_EQ(stand->y, 185);
  // An update before the touch leaves the key waiting. Only a touch records it.
  key->Update();
  EXPECT_EQ(key->obj->state, kItemWaiting);
  Touch(key);
  key->Update();
  EXPECT_EQ(theWorld->mission.lastIndex, 0);
  EXPECT_EQ(theWorld->mission.values[0], 2);
  EXPECT_EQ(ShownText(), MessageText("textKey1"));
  EXPECT_EQ(key->armed, 0);
  key->Update();
  EXPECT_EQ(key->alive, 0);
  EXPECT_EQ(CountSprite(kActionPlane, "sprKey3"), 0) << "the key is gone, its stand stays";
  EXPECT_EQ(CountSprite(kActionPlane, "sprKeyPodstawa"), 1);
}

// Monk 4 is already collected, so monk 0 is the second one. Its shade counter rises 25 a step: ten
// steps reach 250 and the eleventh stops at 255.
TEST_F(MissionItem, ATakenMonkFadesOutAndIsAnnounced) {
  Collect(kMissionMonks, {4});
  OCKey* monk = PlaceItem(kItemMonk, 0);
  Touch(monk);
  monk->Update();
  EXPECT_EQ(monk->obj->state, kItemBeamedUp);
  EXPECT_EQ(monk->obj->Kind(), kKindShaded);
  EXPECT_EQ(monk->obj->sprite, SpriteId("sprMnichZabierany"));
  int updates = 0;
  while (monk->obj->state == kItemBeamedUp && updates < 20) {
    monk->Update();
    ++updates;
  }
  EXPECT_EQ(updates, 11) << "25 a step from 0 to 255";
  EXPECT_EQ(monk->obj->counter, 255);
  monk->Update();
  EXPECT_EQ(monk->alive, 0);
  EXPECT_EQ(ShownText(), MessageText("textMnich2"));
}

// A 25-point hit destroys the generator in a single update. Hitting the wreck again adds no entry.
TEST_F(MissionItem, AGeneratorHitBy25BlowsUpAtOnce) {
  OCKey* generator = PlaceItem(kItemGenerator, 1);
  EXPECT_EQ(generator->armed, kGeneratorHitPoints);
  generator->obj->hitState = 25;
  generator->Update();
  EXPECT_EQ(generator->obj->frame, 1) << "its wreck";
  EXPECT_EQ(generator->obj->state, kItemDestroyed);
  EXPECT_EQ(theWorld->mission.lastIndex, 0);
  EXPECT_EQ(theWorld->mission.values[0], 1);
  EXPECT_EQ(theWorld->mission.lastKind, kMissionGenerators);
  EXPECT_EQ(ShownText(), MessageText("textGen1"));
  EXPECT_EQ(CountSprite(kActionPlane, "sprWybuchBig"), 1) << "it blew up";
  generator->obj->hitState = 25;
  generator->Update();
  EXPECT_EQ(theWorld->mission.lastIndex, 0) << "a wreck counts once";
}

// A 15-point hit leaves 5 of kGeneratorHitPoints, so the generator starts with 20, and the hit is
// cleared after it is counted. The next 10 points go past the remaining 5 and wreck it.
TEST_F(MissionItem, SmallerHitsAddUp) {
  OCKey* generator = PlaceItem(kItemGenerator, 0);
  generator->obj->hitState = 15;
  generator->Update();
  EXPECT_EQ(generator->armed, 5);
  EXPECT_EQ(generator->obj->frame, 0);
  EXPECT_EQ(generator->obj->hitState, 0);
  generator->obj->hitState = 10;
  generator->Update();
  EXPECT_EQ(generator->obj->frame, 1);
  EXPECT_EQ(theWorld->mission.lastIndex, 0);
}

// A key already collected is placed dead, while key 2 comes back alive. A generator already
// destroyed comes back as a wreck with frame 1, and hitting it records nothing new.
TEST_F(MissionItem, ItemsCollectedBeforeARestartDoNotComeBack) {
  Collect(kMissionKeys, {1});
  OCKey* taken = PlaceItem(kItemKey, 1);
  OCKey* other = PlaceItem(kItemKey, 2);
  EXPECT_EQ(taken->alive, 0);
  EXPECT_EQ(other->alive, 1);
  theWorld->mission = MissionProgress{};
  theWorld->mission.lastIndex = -1;
  Collect(kMissionGenerators, {0});
  OCKey* wreck = PlaceItem(kItemGenerator, 0);
  EXPECT_EQ(wreck->alive, 1) << "a destroyed generator stays as a wreck";
  EXPECT_EQ(wreck->obj->frame, 1);
  wreck->obj->hitState = 50;
  wreck->Update();
  EXPECT_EQ(theWorld->mission.lastIndex, 0);
}

}  // namespace

// The object pass: every behaviour's update in slot order, the release of dead behaviours at
// the next pass, and objects made during the pass.
#include <gtest/gtest.h>

#include "world/object_ops.h"
#include "world_test_support.h"

namespace {

using world_test::Recorder;
using world_test::WorldTest;

class ObjectPass : public WorldTest {};

// Behaviours that spawn one more recorder into a chosen slot during their update.
int spawnSlot = -1;
Recorder* spawned = nullptr;

// Used as a Recorder's onUpdate: writes a new Recorder straight into the current location's slot
// and binds it to a fresh action-plane record, which starts it.
void SpawnInto(Recorder* self) {
  if (spawnSlot < 0) return;
  spawned = NewBehaviour<Recorder>();
  theWorld->current->aobjs[spawnSlot] = spawned;
  Bind(spawned, "Recorder", CreateObj(kActionPlane, 0, 0, 0, 0, 0));
  spawnSlot = -1;
  (void)self;
}

// Only clears alive; the object pass is left to release the behaviour on its next run.
void Die(Recorder* self) { self->alive = 0; }

TEST_F(ObjectPass, UpdatesEveryLivingBehaviourOnce) {
  Recorder* first = AddRecorder();
  Recorder* second = AddRecorder();
  // Each Frame runs one object pass, so two frames give each living behaviour exactly two updates.
  location->Frame();
  location->Frame();
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(second->updates, 2);
}

TEST_F(ObjectPass, ADeadBehaviourGoesAtTheNextPassAndItsObjStays) {
  Recorder* dying = AddRecorder();
  // AddRecorder without a slot is expected to take the lowest free slot, 1, in an otherwise empty
  // location.
  int slot = 1;
  Obj* obj = dying->obj;
  dying->onUpdate = &Die;
  location->Frame();
  // The first pass runs the update that clears alive but leaves the slot filled; only the second
  // pass empties it.
  EXPECT_EQ(location->aobjs[slot], dying) << "released at the next pass, not at once";
  EXPECT_EQ(dying->updates, 1);
  EXPECT_TRUE(obj->InUse()) << "its Obj stays drawn until removed";
  location->Frame();
  EXPECT_EQ(location->aobjs[slot], nullptr);
  // Releasing the behaviour does not free its record, which stays in use until removed.
  EXPECT_TRUE(obj->InUse());
}

TEST_F(ObjectPass, ABehaviourMadeInAHigherSlotRunsInTheSamePass) {
  Recorder* maker = AddRecorder(5);
  maker->onUpdate = &SpawnInto;
  spawnSlot = 9;
  // The pass visits slots in ascending order, so slot 9, filled during slot 5's update, is still
  // ahead and runs in this same pass.
  location->Frame();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->starts, 1) << "binding starts it";
  EXPECT_EQ(spawned->updates, 1) << "slot 9 lies above slot 5";
}

TEST_F(ObjectPass, ABehaviourMadeInALowerSlotWaitsForTheNextPass) {
  Recorder* maker = AddRecorder(5);
  maker->onUpdate = &SpawnInto;
  spawnSlot = 2;
  location->Frame();
  ASSERT_NE(spawned, nullptr);
  // Slot 2 was already passed when slot 5 filled it, so its first update comes in the next Frame.
  EXPECT_EQ(spawned->updates, 0);
  location->Frame();
  EXPECT_EQ(spawned->updates, 1);
}

TEST_F(ObjectPass, TheLocationJustLeftClearsThePlayersHitsOnce) {
  Recorder* player = AddRecorder(0);
  theWorld->player = player;
  player->obj->hitState = 30;
  // While entered is set, Frame zeroes the player's hitState and clears entered, so the reset
  // happens once only.
  location->entered = 1;
  location->Frame();
  EXPECT_EQ(player->obj->hitState, 0);
  EXPECT_EQ(location->entered, 0);
  player->obj->hitState = 30;
  location->Frame();
  EXPECT_EQ(player->obj->hitState, 30);
}

TEST_F(ObjectPass, KillTakesTheObjOffTheActionPlaneButLeavesTheBehaviourAlive) {
  Recorder* victim = AddRecorder();
  Obj* obj = victim->obj;
  Kill(victim);
  EXPECT_FALSE(obj->InUse());
  // The victim's record was the only one on the action plane, so the plane is empty again.
  EXPECT_EQ(location->lastPos[kActionPlane], -1);
  EXPECT_EQ(victim->alive, 1);
}

TEST_F(ObjectPass, CreationVariantsFillTheirFields) {
  // Argument order as the checks read it: plane, x, y, sprite, frame, drawFlags; CreateObjFull
  // adds state, counter and value, and CreateObjAfter also takes the record to follow, with
  // nullptr meaning the tail.
  int plain = CreateObj(1, 10, 20, 7, 3, 1);
  int full = CreateObjFull(1, 11, 21, 8, 4, 0, 5, 6, 7);
  int after = CreateObjAfter(1, 12, 22, 9, 0, 0, 1, 2, 3, &location->objs[plain]);
  int tail = CreateObjAfter(1, 13, 23, 9, 0, 0, 0, 0, 0, nullptr);
  const Obj& p = location->objs[plain];
  EXPECT_EQ((std::vector<int>{p.x, p.y, p.sprite, p.frame, p.drawFlags, p.state}), (std::vector<int>{10, 20, 7, 3, 1, 0}));
  const Obj& f = location->objs[full];
  EXPECT_EQ((std::vector<int>{f.state, f.counter, f.value}), (std::vector<int>{5, 6, 7}));
  // full was created after plain and also went to the head, pushing plain behind it.
  EXPECT_EQ(location->head[1], full) << "CreateObj puts records at the head";
  EXPECT_EQ(location->objs[plain].next, after);
  EXPECT_EQ(location->objs[after].next, tail);
  EXPECT_EQ(location->objs[tail].next, -1);
}

TEST_F(ObjectPass, BindPointsTheBehaviourAtItsRecordAndStartsIt) {
  auto* recorder = NewBehaviour<Recorder>();
  int index = CreateObj(kActionPlane, 1, 2, 0, 0, 0);
  Bind(recorder, "Recorder", index);
  EXPECT_EQ(recorder->alive, 1);
  EXPECT_EQ(recorder->obj, &location->objs[index]);
  EXPECT_EQ(recorder->starts, 1);
  // No slot holds this behaviour, so the test must release it itself.
  ReleaseBehaviour(recorder);
}

}  // namespace

// Gates: the key gate opens hole by hole for keys 0, 1 and 2 and then takes the ship to the
// level's end; the monk gate guards its ceiling; the other gates open with the mission.
#include <gtest/gtest.h>

#include <set>

#include "mission_test_support.h"
#include "player/explosions.h"

namespace {

using mission_test::MissionTest;

// Creates the front end so the gate tests can check the outcome once the level ends.
class Gate : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    RegisterStandardSprites();
    MakeFrontEnd();
  }
  // Places a gate with a state of 0 and the gate type as the fourth placement argument.
  OCBrama* PlaceGate(int type, int x = 200, int y = 0) { return Place<OCBrama>("OCBrama", x, y, 0, type, 0); }
  // Each hole still showing is one key-mask sprite on the action plane.
  int Holes() const { return CountSprite(kActionPlane, "sprBramaKeyMask"); }
  // Runs the gate and everything it made for `updates` updates (the ship stays still).
  void RunGate(OCBrama* gate, int updates) {
    for (int update = 0; update < updates; ++update)
      for (int slot = 1; slot < kObjCount; ++slot)
        if (location->aobjs[slot] != nullptr && location->aobjs[slot]->alive != 0) location->aobjs[slot]->Update();
    (void)gate;
  }
};

// Each of keys 0, 1 and 2 fills its own hole, so the holes left are the keys missing from that
// set: {1, 2} leaves 1 and {2} leaves 2. Only the full set opens the gate, which then takes the
// ship and holds all input.
TEST_F(Gate, TheKeyGateNeedsKeysZeroOneAndTwo) {
  struct Case {
    std::set<int> keys;
    int holesLeft;
  };
  const Case cases[] = {{{}, 3}, {{0}, 2}, {{0, 1}, 1}, {{1, 2}, 1}, {{2}, 2}, {{0, 1, 2}, 0}};
  for (const Case& c : cases) {
    theWorld->mission = MissionProgress{};
    // Starting at -1 makes the first Collect land at index 0, as in the other tests.
    theWorld->mission.lastIndex = -1;
    for (int key : c.keys) Collect(kMissionKeys, {key});
    OCBrama* gate = PlaceGate(kGateKeys);
    ASSERT_EQ(Holes(), 3) << "three holes, frames 0, 1 and 2";
    // Exactly kGateReach to the left counts as near. The next test shows that one pixel more than
    // kGateReach to the right does not.
    ship->obj->x = gate->obj->x - kGateReach;
    gate->Update();
    EXPECT_EQ(Holes(), c.holesLeft) << c.keys.size() << " keys";
    EXPECT_EQ(gate->obj->state, c.holesLeft == 0 ? kGateTakingShip : kGateShut);
    EXPECT_EQ(ship->holdValue, c.holesLeft == 0 ? kHoldAll : 0);
    // Clear the location for the next case.
    gate->alive = 0;
    for (Obj*& hole : gate->parts)
      if (hole != nullptr) RemoveObj(*location, hole->index, kActionPlane);
    Kill(gate);
    ship->holdValue = 0;
  }
}

TEST_F(Gate, KeysCountOnlyWhenTheShipComesNear) {
  Collect(kMissionKeys, {0, 1, 2});
  OCBrama* gate = PlaceGate(kGateKeys);
  ship->obj->x = gate->obj->x + kGateReach + 1;
  gate->Update();
  EXPECT_EQ(Holes(), 3);
  EXPECT_EQ(gate->obj->state, kGateShut);
}

// Taking the ship zeroes its horizontal speed. It then moves 4 pixels an update from y 150: after
// 12 updates it is at 102, inside 96..104, whereas 11 updates leave it at 106. After that come the
// beam, the fade to 255, the banner and the curtain, and finally the outcome after
// kBannerToOutcome updates.
TEST_F(Gate, AnOpenKeyGateTakesTheShipAndEndsTheLevel) {
  Collect(kMissionKeys, {0, 1, 2});
  OCBrama* gate = PlaceGate(kGateKeys);
  ship->obj->x = gate->obj->x - 30;
  ship->obj->y = 150;
  ship->horizontalSpeed = 3.0f;
  gate->Update();
  ASSERT_EQ(gate->obj->state, kGateTakingShip);
  EXPECT_FLOAT_EQ(ship->horizontalSpeed, 0.0f);
  int updates = 0;
  while (gate->obj->state == kGateTakingShip && updates < 100) {
    RunGate(gate, 1);
    ++updates;
  }
  ASSERT_EQ(gate->obj->state, kGateBeaming);
  EXPECT_EQ(updates, 12) << "4 pixels an update from y 150 into 96..104";
  EXPECT_EQ(ship->obj->x, gate->obj->x) << "in front of the gate";
  EXPECT_GE(ship->obj->y, 96);
  EXPECT_LE(ship->obj->y, 104);
  EXPECT_EQ(CountSprite(kActionPlane, "sprSaverPrad"), 1) << "the beam";
  while (gate->obj->state == kGateBeaming && updates < 200) {
    RunGate(gate, 1);
    ++updates;
  }
  ASSERT_EQ(gate->obj->state, kGateEnding);
  EXPECT_EQ(ship->obj->Kind(), kKindShaded);
  EXPECT_EQ(ship->obj->counter, 255) << "faded out into the beam";
  EXPECT_EQ(CountSprite(kActionPlane, "sprSaverPrad"), 0) << "the beam is gone";
  EXPECT_EQ(CountSprite(kMarkerPlane, "sprMissionComplete"), 2) << "the banner's two halves";
  EXPECT_EQ(CountSprite(kMarkerPlane, "sprBlack"), 1) << "the curtain closes";
  RunGate(gate, kBannerToOutcome - 1);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeNone);
  RunGate(gate, 1);
  EXPECT_EQ(theFrontEnd->outcome, kOutcomeCompleted);
}

// Although it is placed at x 40, y 40, the monk gate ends up at x 160, y 130. With three monks
// saved, the ship at y 15 is safe, while at y 14 it is destroyed with hull 1 and hitState 100.
// Once the fourth and fifth monks are collected, the way up opens and the gate takes the ship.
TEST_F(Gate, TheMonkGateDestroysAShipAboveItsCeilingUntilAllMonksAreSaved) {
  Collect(kMissionMonks, {0, 1, 2});
  OCBrama* gate = PlaceGate(kGateMonks, 40, 40);
  EXPECT_EQ(gate->obj->x, 160);
  EXPECT_EQ(gate->obj->y, 130);
  EXPECT_EQ(CountSprite(kActionPlane, "SprS_d1"), 2);
  ship->obj->y = 15;
  gate->Update();
  EXPECT_EQ(ship->shipState, kShipFlying) << "y 15 is still below the ceiling";
  ASSERT_NE(gate->parts[2], nullptr);
  EXPECT_EQ(gate->parts[2]->frame, 2) << "three monks stand in the arch";
  ship->obj->y = 14;
  gate->Update();
  EXPECT_EQ(ship->shipState, kShipDestroyed);
  EXPECT_EQ(ship->hull, 1);
  EXPECT_EQ(ship->obj->hitState, 100);

  ship->shipState = kShipFlying;
  Collect(kMissionMonks, {3, 4});
  ship->obj->hitState = 0;
  gate->Update();
  EXPECT_EQ(ship->obj->hitState, 0) << "with five monks the way up is open";
  EXPECT_EQ(gate->obj->state, kGateTakingShip) << "and the gate takes the ship";
}

// Pilots need 5 and generators need 3. One short, the energy curtain in parts[0] stays up;
// collecting the last one puts the curtain out and the gate takes the ship standing at its x.
TEST_F(Gate, ThePilotAndGeneratorGatesOpenWithTheMission) {
  struct Case {
    int type;
    int kind;
    int needed;
  };
  for (Case c : {Case{kGatePilots, kMissionPilots, 5}, Case{kGateGenerators, kMissionGenerators, 3}}) {
    theWorld->mission = MissionProgress{};
    theWorld->mission.lastIndex = -1;
    theWorld->mission.lastKind = c.kind;
    OCBrama* gate = PlaceGate(c.type, 160, 0);
    ship->obj->x = 160;
    for (int found = 0; found < c.needed - 1; ++found) Collect(c.kind, {found});
    gate->Update();
    EXPECT_EQ(gate->obj->state, kGateShut) << "one short";
    EXPECT_NE(gate->parts[0], nullptr) << "the energy curtain stands";
    Collect(c.kind, {c.needed - 1});
    gate->Update();
    EXPECT_EQ(gate->parts[0], nullptr) << "the curtain goes out";
    EXPECT_EQ(gate->obj->state, kGateTakingShip);
    gate->alive = 0;
    Kill(gate);
  }
}

}  // namespace

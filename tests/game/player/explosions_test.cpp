// Explosions, the bomb flash, fragments, debris, the curtain, drops and DeathBurst.
#include "player_test_support.h"

namespace {

using player_test::PlayerWorld;

// Pass steps every behaviour of theWorld->current once per call, so the counts in these tests are
// counts of updates and no ship input plays any part.
class Effects : public PlayerWorld {
 protected:
  // Runs only the behaviours (no ship here).
  void Pass(int count = 1) {
    for (int i = 0; i < count; ++i) theWorld->current->Frame();
  }
};

// With 10 frames, forty percent is frame 4. After three passes the frame is 3 and the cell still
// holds 0; the fourth pass reaches frame 4, writes 1 to the cell and drops followMark to 0.
TEST_F(Effects, AnExplosionNotifiesAtFortyPercentOfItsFramesAndNotBefore) {
  Obj& dying = Thing(50, 50, "sprStatekUfo");
  OCWybuch* explosion = SpawnExplosion("sprWybuchBig", 50, 50);  // 10 frames
  ASSERT_NE(explosion, nullptr);
  int32_t cell = 0;
  // Attach ties the explosion to the dying object and to the cell it writes when it notifies.
  explosion->Attach(&dying, &cell);
  Pass(3);
  EXPECT_EQ(explosion->obj->frame, 3);
  EXPECT_EQ(cell, 0);
  Pass();
  EXPECT_EQ(explosion->obj->frame, 4);
  EXPECT_EQ(cell, 1);
  EXPECT_EQ(explosion->followMark, 0) << "an ordinary explosion stops following";
}

TEST_F(Effects, AnExplosionFollowsItsObjectUntilNotifying) {
  Obj& dying = Thing(50, 50, "sprStatekUfo");
  OCWybuch* explosion = SpawnExplosion("sprWybuchBig", 50, 50);
  int32_t cell = 0;
  explosion->Attach(&dying, &cell);
  // The first pass copies this y of 60. The next three passes bring the explosion to frame 4,
  // where it notifies, so the later move to 90 no longer carries over.
  dying.y = 60;
  Pass();
  EXPECT_EQ(explosion->obj->y, 60);
  Pass(3);
  dying.y = 90;
  Pass();
  EXPECT_EQ(explosion->obj->y, 60) << "no longer following";
}

TEST_F(Effects, AnExplosionEndsAtItsLastFrameButAPuffWaitsThere) {
  OCWybuch* explosion = SpawnExplosion("sprWybuchPocisk", 10, 10);  // 4 frames
  // The puff is built through WithFields with 1, 150, 1. Unlike the 4-frame explosion, which is
  // dead within ten passes, it stays alive and holds at frame 4.
  ChildRecord record = WithFields(Child(kActionPlane, 20, 20, "sprDymekRakieta"), 1, 150, 1);
  OCWybuch* puff = SpawnChild<OCWybuch>("OCWybuch", record);
  EXPECT_EQ(puff->obj->Kind(), kKindShaded) << "state 1 makes it a shade";
  Pass(10);
  EXPECT_EQ(explosion->alive, 0);
  EXPECT_EQ(puff->alive, 1);
  EXPECT_EQ(puff->obj->frame, 4);
}

TEST_F(Effects, TheBombHitsOrdinaryEnemiesOnlyAndSparesTheShip) {
  struct Case {
    int kind;
    int expected;
  };
  // Only kinds 0 and 150 are hit (hitState 101); kinds 1, 5, 20 and 100 stay at 0. The hit comes
  // when the flash is spawned, with no Pass at all.
  const Case cases[] = {{0, 101}, {1, 0}, {5, 0}, {20, 0}, {100, 0}, {150, 101}};
  std::vector<world_test::Recorder*> targets;
  for (const Case& c : cases) {
    world_test::Recorder* target = AddRecorder();
    target->obj->flags = static_cast<uint16_t>(target->obj->flags | c.kind);
    targets.push_back(target);
  }
  // AddRecorder(0) stands in for the ship here; it must stay at hitState 0 while the shake is set
  // to 10.
  world_test::Recorder* ship = AddRecorder(0);
  ChildRecord flash = Child(kMarkerPlane, 0, 0, "sprblack", 1);
  SpawnChild<OCWybuchBomb>("OCWybuchBomb", flash);
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(targets[i]->obj->hitState, cases[i].expected) << "kind " << cases[i].kind;
  EXPECT_EQ(ship->obj->hitState, 0);
  EXPECT_EQ(theWorld->shake, 10);
}

TEST_F(Effects, AFlashMadeWithValueOneHitsTheShipToo) {
  world_test::Recorder* ship = AddRecorder(0);
  // The same flash with a third field of 1 reaches the ship as well.
  ChildRecord flash = WithFields(Child(kMarkerPlane, 0, 0, "sprblack", 1), 0, 0, 1);
  SpawnChild<OCWybuchBomb>("OCWybuchBomb", flash);
  EXPECT_EQ(ship->obj->hitState, 101);
}

TEST_F(Effects, TheFlashFadesOutAndLeavesPlaneFour) {
  OCWybuchBomb* bomb = SpawnChild<OCWybuchBomb>("OCWybuchBomb", Child(kMarkerPlane, 0, 0, "sprblack", 1));
  std::vector<int> shades;
  // The size cap of 20 stops the loop if the flash never dies. The counter rises by 50 each update
  // and is clamped at 255; after that the flash dies, clears the marker plane's lastPos and resets
  // the shake.
  while (bomb->alive != 0 && shades.size() < 20) {
    Pass();
    if (bomb->alive != 0) shades.push_back(bomb->obj->counter);
  }
  EXPECT_EQ(shades, (std::vector<int>{50, 100, 150, 200, 250, 255}));
  EXPECT_EQ(theWorld->current->lastPos[kMarkerPlane], -1);
  EXPECT_EQ(theWorld->shake, 0);
}

TEST_F(Effects, DebrisThrownAtOneHundredSeventyFliesLeftAtTen) {
  world_test::Recorder* source = AddRecorder();
  source->obj->x = 160;
  source->obj->y = 100;
  // An angle of 170 is stored as 10 with drawFlags 1. The piece then moves left on each of twelve
  // passes and climbs above y 100 on the way.
  SpawnDebris(source, "SprOdlamki1", 170, 0, 0);
  auto debris = Living<OCOdlamek>();
  ASSERT_EQ(debris.size(), 1u);
  OCOdlamek* piece = debris[0];
  EXPECT_EQ(piece->angle, 10);
  EXPECT_EQ(piece->obj->drawFlags, 1);
  int lastX = piece->obj->x;
  int highest = piece->obj->y;
  for (int i = 0; i < 12; ++i) {
    Pass();
    EXPECT_LT(piece->obj->x, lastX);
    lastX = piece->obj->x;
    highest = std::min(highest, piece->obj->y);
  }
  EXPECT_LT(highest, 100) << "it rises first";
}

TEST_F(Effects, DebrisTurnsAtAWallOnlyFromItsSeventeenthUpdate) {
  world_test::Recorder* source = AddRecorder();
  source->obj->x = 100;
  source->obj->y = 100;
  Thing(60, 100, "SprS_d1");  // a wall from x 50 to 69
  // At 2 px an update the piece reaches x 70, the wall's right edge, around update 15, yet its
  // first flip must not come before update 17.
  SpawnDebris(source, "SprOdlamki1", 180, 0, 0);  // straight to the left, 2 px an update
  OCOdlamek* piece = Living<OCOdlamek>()[0];
  int flips = 0;
  int firstFlip = 0;
  for (int update = 1; update <= 30 && piece->alive != 0; ++update) {
    int before = piece->obj->drawFlags;
    Pass();
    // flips++ == 0 is true only on the first change, so firstFlip keeps the earliest flipping
    // update.
    if (piece->obj->drawFlags != before && flips++ == 0) firstFlip = update;
  }
  EXPECT_GE(firstFlip, 17);
  EXPECT_GT(flips, 0);
}

TEST_F(Effects, DebrisTrailsReusablePuffsAndStopsThemWhenItGoes) {
  world_test::Recorder* source = AddRecorder();
  source->obj->x = 300;
  source->obj->y = 100;
  // Starting at x 300 with an angle of 20, the piece leaves by the right side within 40 passes.
  // Its puffs must all be gone ten passes later.
  SpawnDebris(source, "SprOdlamki1", 20, 0, 0);
  OCOdlamek* piece = Living<OCOdlamek>()[0];
  Pass(3);
  EXPECT_GE(Living<OCWybuch>().size(), 2u);
  for (int i = 0; i < 40 && piece->alive != 0; ++i) Pass();
  EXPECT_EQ(piece->alive, 0) << "it flew off the right side";
  Pass(10);
  EXPECT_TRUE(Living<OCWybuch>().empty()) << "its puffs played out";
}

TEST_F(Effects, FragmentsSpinAndFadeAfterSevenUpdates) {
  // An angle value of 370 is folded to 10. Over seven updates the value rises to 80; on the eighth
  // pass the fragment turns shaded with counter 25, and it dies within twenty more passes.
  ChildRecord record = WithFields(Child(kActionPlane, 160, 100, "SprOdlamki1"), 2, 0, 370);
  OCEffWybuch* fragment = SpawnChild<OCEffWybuch>("OCEffWybuch", record);
  EXPECT_EQ(fragment->obj->value, 10) << "folded into 0..359";
  EXPECT_EQ(fragment->spin, 2);
  Pass(7);
  EXPECT_EQ(fragment->obj->Kind(), 0);
  EXPECT_EQ(fragment->obj->value, 80);
  Pass();
  EXPECT_EQ(fragment->obj->Kind(), kKindShaded);
  EXPECT_EQ(fragment->obj->counter, 25);
  for (int i = 0; i < 20 && fragment->alive != 0; ++i) Pass();
  EXPECT_EQ(fragment->alive, 0) << "gone once fully faded";
}

TEST_F(Effects, TheClosingCurtainTellsItsCellWhenTheScreenIsBlack) {
  int32_t cell = 7;
  // Mode 0 clears the cell at once and places the curtain at x 320, y -10. Each update it moves 2
  // px further than the last: 2 + ... + 34 = 306 is still short, and 2 + ... + 36 = 342 closes it
  // on update 18.
  StartCurtain(0, &cell);
  EXPECT_EQ(cell, 0);
  OCKurtyna* curtain = Living<OCKurtyna>()[0];
  EXPECT_EQ(curtain->obj->x, 320);
  EXPECT_EQ(curtain->obj->y, -10);
  int updates = 0;
  while (cell == 0 && updates < 40) {
    Pass();
    ++updates;
  }
  EXPECT_EQ(cell, kCurtainClosed);
  EXPECT_EQ(curtain->obj->x, 0);
  EXPECT_EQ(updates, 18) << "2 + 4 + ... + 36 covers 320 pixels";
}

TEST_F(Effects, TheOpeningCurtainHoldsItsCellAtThreeUntilTheShipShows) {
  int32_t cell = 0;
  // In mode 1 the first pass sets the cell to kCurtainOpening. When the curtain dies, the cell
  // returns to 0 and the marker plane is freed.
  StartCurtain(1, &cell);
  OCKurtyna* curtain = Living<OCKurtyna>()[0];
  Pass();
  EXPECT_EQ(cell, kCurtainOpening);
  while (curtain->alive != 0) Pass();
  EXPECT_EQ(cell, 0);
  EXPECT_EQ(theWorld->current->lastPos[kMarkerPlane], -1);
}

TEST_F(Effects, DropsFallAndGoBelowTheScreen) {
  // Made by tag, as the dripping caves make them.
  int slot = SpawnBehaviour("OCGlut", [] {
    // The object is made on plane 1 at (100, 200). The drop takes sprite sprGlut1 and a value of 4
    // to 6, is gone within 20 passes and leaves plane 1's lastPos at -1.
    return CreateObjAfter(1, 100, 200, "sprblack", 0, 0, 0, 1, 0, nullptr);
  });
  ASSERT_GT(slot, 0);
  auto* drop = dynamic_cast<OCGlut*>(theWorld->current->aobjs[slot]);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->obj->sprite, SpriteId("sprGlut1"));
  EXPECT_GE(drop->obj->value, 4);
  EXPECT_LE(drop->obj->value, 6);
  for (int i = 0; i < 20 && drop->alive != 0; ++i) Pass();
  EXPECT_EQ(drop->alive, 0);
  EXPECT_EQ(theWorld->current->lastPos[1], -1);
}

TEST_F(Effects, DeathBurstThrowsDebrisByKind) {
  struct Case {
    int kind;
    size_t debris;
    size_t fragments;
  };
  // Kinds 0 and 10 throw 5 debris and 4 fragments, kind 50 throws debris only, and kind 55 throws
  // neither; each kind makes one explosion. Counts are taken as differences because no Pass runs
  // between rounds, so earlier pieces are still alive.
  const Case cases[] = {{0, 5, 4}, {10, 5, 4}, {50, 5, 0}, {55, 0, 0}};
  for (const Case& c : cases) {
    world_test::Recorder* dying = AddRecorder();
    dying->obj->x = 160;
    dying->obj->y = 100;
    size_t debrisBefore = Living<OCOdlamek>().size();
    size_t fragmentsBefore = Living<OCEffWybuch>().size();
    size_t explosionsBefore = Living<OCWybuch>().size();
    DeathBurst(dying, c.kind, nullptr, false);
    EXPECT_EQ(Living<OCOdlamek>().size() - debrisBefore, c.debris) << "kind " << c.kind;
    EXPECT_EQ(Living<OCEffWybuch>().size() - fragmentsBefore, c.fragments) << "kind " << c.kind;
    EXPECT_EQ(Living<OCWybuch>().size() - explosionsBefore, 1u) << "kind " << c.kind;
  }
}

TEST_F(Effects, DeathBurstWithACellMarksTheDyingAndTheExplosionIsTheLastMade) {
  world_test::Recorder* dying = AddRecorder();
  dying->obj->x = 40;
  dying->obj->counter = 5;
  // Given the counter as its cell, DeathBurst clears it, marks the object dying and makes the
  // explosion last, so lastAObj points at it. Four passes later the 10-frame explosion notifies at
  // forty percent and the counter becomes 1.
  DeathBurst(dying, 55, &dying->obj->counter, false);
  EXPECT_EQ(dying->obj->counter, 0);
  EXPECT_EQ(dying->obj->Kind(), kKindDying);
  auto* explosion = dynamic_cast<OCWybuch*>(theWorld->current->aobjs[theWorld->lastAObj]);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->obj->sprite, SpriteId("sprWybuchBig"));
  EXPECT_EQ(explosion->obj->x, 40);
  Pass(4);
  EXPECT_EQ(dying->obj->counter, 1);
}

TEST_F(Effects, EffectsLeftBehindVanishWhenThePlayerComesBack) {
  OCWybuch* explosion = SpawnExplosion("sprWybuchBig", 10, 10);
  // Setting entered to 1 makes the next pass kill the explosion and free its object.
  theWorld->current->entered = 1;
  Pass();
  EXPECT_EQ(explosion->alive, 0);
  EXPECT_FALSE(explosion->obj->InUse());
}

}  // namespace

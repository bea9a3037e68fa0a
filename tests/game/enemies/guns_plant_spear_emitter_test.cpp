// The spitting plant (grades, finding its floor or wall, the spit, hurt only with its mouth
// open, its wilting), the spear launcher (kinds, placement, throws, the hundred points) and the
// electric emitter (grades, the beam's cycle, the p4 rule, the hundred points).
#include "guns_test_support.h"
#include "world/sound_registry.h"

namespace {

using guns_test::GunWorld;

// Plants: fixture with nothing of its own; each test makes its plant through GunWorld's Enemy,
// drives it with Run and removes it with Discard.
class Plants : public GunWorld {};

TEST_F(Plants, TakeTheirValuesFromTheirOwnGrades) {
  // Each case gives a difficulty with the expected energy, the inclusive range the random wait
  // must fall in and the animation delay; 0, 2 and -4 share the lowest grade here, while 7 reaches
  // energy 5 and a fixed wait of 7.
  struct Case {
    int difficulty;
    int energy, waitLow, waitHigh, animDelay;
  } cases[] = {{0, 3, 14, 18, 0}, {2, 3, 14, 18, 0}, {-4, 3, 14, 18, 0}, {3, 4, 8, 8, 0},
               {4, 4, 8, 8, 0},   {5, 4, 8, 8, -2},  {6, 4, 8, 8, -2},   {7, 5, 7, 7, -2}};
  for (const Case& c : cases) {
    auto* plant = Enemy<OJCDzialkoPlujka>("OJCDzialkoPlujka", 160, 150, c.difficulty);
    EXPECT_EQ(plant->energy, c.energy) << c.difficulty;
    EXPECT_GE(plant->wait, c.waitLow) << c.difficulty;
    EXPECT_LE(plant->wait, c.waitHigh) << c.difficulty;
    EXPECT_EQ(plant->animDelay, c.animDelay) << c.difficulty;
    // The starting counter is checked against this plant's own wait, since the wait itself is only
    // known within a range.
    EXPECT_LE(plant->obj->counter, plant->wait);
    EXPECT_GE(plant->obj->frame, 10);
    EXPECT_LE(plant->obj->frame, 18);
    // Before its first Run a plant is in state 5 at y -100; the first Run finds its place.
    EXPECT_EQ(plant->obj->state, 5) << "placing";
    EXPECT_EQ(plant->obj->y, -100) << "hidden until placed";
    Discard(plant);
  }
}

TEST_F(Plants, FindTheirFloorOrWall) {
  struct Case {
    int variant, facing;
    // stones are the blocks laid before the plant is made, and at is where the first Run must put
    // it.
    std::vector<GunPoint> stones;
    GunPoint at;
  } cases[] = {
      {0, 0, {{154, 160}, {166, 170}}, {160, 172}},  // the lower of the two floors, + 2
      {0, 0, {{154, 140}}, {160, 224}},              // nothing under the right side: the scan's end
      {1, kFacingLeft, {{40, 80}, {40, 120}}, {38, 100}},
      {1, kFacingLeft, {{40, 80}, {20, 120}}, {18, 100}},  // the row below goes deeper
      {1, kFacingRight, {{280, 80}, {280, 120}}, {282, 100}},
      {1, kFacingRight, {{280, 80}, {300, 120}}, {282, 100}},  // the smaller x
  };
  for (const Case& c : cases) {
    // Stones go down before the plant exists so its first scan sees them; ClearStones at the end
    // of the case keeps them out of the next one.
    for (GunPoint stone : c.stones) Stone(stone.x, stone.y);
    auto* plant = Enemy<OJCDzialkoPlujka>("OJCDzialkoPlujka", 160, 100, 0, c.facing, c.variant);
    Run(plant);
    EXPECT_EQ(plant->obj->state, kEnemyActive);
    // Traced: the floor plant at x 160 scans under x 154 and 166, takes the lower floor (170) and
    // adds 2, giving 172. If either side finds nothing it falls to the scan's end, 224. A wall
    // plant takes the smaller x of its two rows in either facing, then steps 2 outward: 20 - 2 =
    // 18 facing left, 280 + 2 = 282 facing right.
    EXPECT_EQ((GunPoint{plant->obj->x, plant->obj->y}), c.at) << "variant " << c.variant << " facing " << c.facing;
    // A wall plant uses the Left picture whichever way it faces.
    EXPECT_EQ(plant->obj->sprite, SpriteId(c.variant == 0 ? "sprDzialkoPlujka" : "sprDzialkoPlujkaLeft"));
    Discard(plant);
    ClearStones();
  }
}

TEST_F(Plants, SpitOnceAMouthfulAwayFromTheirFloorOrWall) {
  struct Case {
    int variant, facing;
    GunPoint from;
    int angle;
  } cases[] = {{0, 0, {160, 204}, 90}, {1, kFacingLeft, {-12 + 25, 100}, 0}, {1, kFacingRight, {332 - 20, 100}, 180}};
  for (const Case& c : cases) {
    auto* plant = Enemy<OJCDzialkoPlujka>("OJCDzialkoPlujka", 160, 100, 0, c.facing, c.variant);
    Run(plant);  // nothing found: the scans' ends (x -12 or 332, y 224)
    // Frame 19 with the counter at the wait makes the next Run open the mouth instead of waiting
    // out the random wait.
    plant->obj->frame = 19;
    plant->obj->counter = plant->wait;
    Run(plant);
    ASSERT_EQ(plant->obj->state, 2) << "the mouth opens";
    // Twelve ticks cover the whole open-and-close, and exactly one spit may come out of it.
    Run(plant, 12);  // the mouth opens and closes
    std::vector<OJCPociskPlujka*> spit = Living<OJCPociskPlujka>();
    ASSERT_EQ(spit.size(), 1u) << "one spit a mouthful";
    EXPECT_EQ((GunPoint{spit[0]->originPosX, spit[0]->originPosY}), c.from) << "variant " << c.variant << " facing " << c.facing;
    EXPECT_EQ(spit[0]->angle, c.angle);
    EXPECT_EQ(spit[0]->speed, 4);
    Discard(spit[0]);
    Discard(plant);
  }
}

TEST_F(Plants, AreHurtOnlyWithTheirMouthOpen) {
  auto* plant = Enemy<OJCDzialkoPlujka>("OJCDzialkoPlujka", 160, 100, 0);
  // A hit taken while placing is thrown away, not kept: energy stays 3 and hitState goes back to
  // 0.
  plant->obj->hitState = 9;
  Run(plant);
  EXPECT_EQ(plant->energy, 3) << "placing";
  EXPECT_EQ(plant->obj->hitState, 0);
  // Frame 12 is a closed mouth, so this hit also leaves energy at 3.
  plant->obj->frame = 12;
  plant->obj->hitState = 9;
  Run(plant);
  EXPECT_EQ(plant->energy, 3) << "closed";
  plant->obj->frame = 19;
  plant->obj->counter = plant->wait;
  Run(plant);
  ASSERT_EQ(plant->obj->state, 2);
  // With the mouth open, hitState comes straight off energy: 3 - 2 = 1.
  plant->obj->hitState = 2;
  Run(plant);
  EXPECT_EQ(plant->energy, 1) << "open";
  // The last point takes energy to 0 and starts the wilting (state 3) rather than an explosion.
  plant->obj->hitState = 1;
  Run(plant);
  EXPECT_EQ(plant->obj->state, 3) << "wilting";
  EXPECT_EQ(plant->energy, 0);
  int ticks = 0;
  while (plant->obj->state == 3 && ticks++ < 60) Run(plant);
  EXPECT_EQ(plant->obj->state, 4);
  EXPECT_EQ(plant->obj->sprite, SpriteId("sprDzialkoPlujka@"));
  // After 20 more ticks the dead picture rests on frame 3, and the plant stays alive as a wreck.
  Run(plant, 20);
  EXPECT_EQ(plant->obj->frame, 3) << "the dead plant plays once and stays";
  EXPECT_EQ(plant->alive, 1);
  EXPECT_TRUE(Explosions().empty()) << "a plant wilts, it does not explode";
}

// SpearLaunchers: fixture with nothing of its own.
class SpearLaunchers : public GunWorld {};

TEST_F(SpearLaunchers, TakeTheirPictureAndPlaceByKind) {
  struct Case {
    int kind, facing;
    const char* sprite;
    std::vector<GunPoint> stones;
    // Traced: kind 0 facing left stops 4 short of the wall at x 40 (36). Kind 1 moves 4 along each
    // axis toward its corner: (60,140) gives (56,144), (260,140) gives (264,144), and facing right
    // picks picture 3. Kind 2 takes the lower of two floors, 180, plus 2. Kind 7 gets sprite 0 and
    // stays where it was made.
    GunPoint at;
  } cases[] = {
      {0, kFacingLeft, "sprDzialkoDzida0", {{40, 100}}, {36, 100}},
      {1, kFacingLeft, "sprDzialkoDzida1", {{60, 140}}, {56, 144}},    // diagonally down and left
      {1, kFacingRight, "sprDzialkoDzida3", {{260, 140}}, {264, 144}}, // and down and right
      {2, kFacingLeft, "sprDzialkoDzida2", {{154, 180}, {166, 176}}, {160, 182}},
      {7, kFacingLeft, "", {}, {160, 100}},                          // no kind: no picture, no place
  };
  for (const Case& c : cases) {
    for (GunPoint stone : c.stones) Stone(stone.x, stone.y);
    auto* launcher = Enemy<OPCDzialkoKarabin>("OPCDzialkoKarabin", 160, 100, 0, c.facing, 0, c.kind);
    EXPECT_EQ(launcher->obj->sprite, c.sprite[0] != '\0' ? SpriteId(c.sprite) : 0) << c.kind;
    EXPECT_EQ(launcher->obj->state, 1) << "placing";
    Run(launcher);
    EXPECT_EQ((GunPoint{launcher->obj->x, launcher->obj->y}), c.at) << "kind " << c.kind << " facing " << c.facing;
    Discard(launcher);
    ClearStones();
  }
}

TEST_F(SpearLaunchers, WindUpAndThrowTheirSpearAlongTheirKind) {
  struct Case {
    int kind, facing;
    GunPoint from;
    int angle, speed, frame;
  } cases[] = {{0, kFacingLeft, {-14 + 20, 100}, 0, 7, 0},
               {1, kFacingLeft, {-14 + 19, 214 - 17}, 45, 5, 1},
               {1, kFacingRight, {334 - 25, 214 - 12}, 135, 5, 1},
               {2, kFacingLeft, {160, 224 - 20}, 90, 7, 2}};
  for (const Case& c : cases) {
    auto* launcher = Enemy<OPCDzialkoKarabin>("OPCDzialkoKarabin", 160, 100, 0, c.facing, 0, c.kind);
    Run(launcher);  // nothing found: placed where the scans end
    GunPoint at{launcher->obj->x, launcher->obj->y};
    // The ticks left in the launcher's interval, value minus counter, taken right after placing.
    int wait = launcher->obj->value - launcher->obj->counter;
    int tick = TicksToShot<OFCPociskDzialko>(launcher, 80);
    // Traced: the throw lands exactly 8 ticks after the interval runs out, with the launcher on
    // frame 4.
    EXPECT_EQ(tick, wait + 8) << "the interval, then four frames wound up two ticks each";
    EXPECT_EQ(launcher->obj->frame, 4) << "half its frames";
    auto* spear = Newest<OFCPociskDzialko>();
    ASSERT_NE(spear, nullptr);
    // With no stones each launcher sits at a scan end (x -14 or 334, y 214 or 224), so the spear's
    // start is a fixed step from there. The spear keeps its angle in counter, uses the kind as its
    // frame and takes the launcher's facing as its draw flags.
    EXPECT_EQ((GunPoint{spear->obj->x, spear->obj->y}), c.from) << "kind " << c.kind << " from " << at.x << "," << at.y;
    EXPECT_EQ(spear->obj->counter, c.angle);
    EXPECT_EQ(spear->speed, c.speed);
    EXPECT_EQ(spear->obj->frame, c.frame);
    EXPECT_EQ(spear->obj->sprite, SpriteId("sprPociskDzida"));
    EXPECT_EQ(spear->obj->drawFlags, c.facing);
    Discard(spear);
    Discard(launcher);
  }
}

TEST_F(SpearLaunchers, AddUpEveryHitAndBreakAtTheHundredthPoint) {
  auto* launcher = Enemy<OPCDzialkoKarabin>("OPCDzialkoKarabin", 160, 100, 0, 0, 0, 2);
  // Hits pile up across runs: hitState is never cleared, so 99 single points leave the launcher
  // whole.
  for (int hit = 0; hit < 99; ++hit) {
    launcher->obj->hitState += 1;
    Run(launcher);
  }
  EXPECT_EQ(launcher->obj->hitState, 99) << "never cleared";
  EXPECT_NE(launcher->obj->state, 3);
  EXPECT_TRUE(Explosions().empty());
  // The hundredth point breaks it, into state 3 with frame 0 and one explosion.
  launcher->obj->hitState += 1;
  Run(launcher);
  EXPECT_EQ(launcher->obj->state, 3);
  EXPECT_EQ(launcher->obj->frame, 0);
  EXPECT_EQ(Explosions().size(), 1u);
  // Fifty more points and 100 ticks after breaking add no second explosion and no new spear, and
  // the wreck stays alive.
  launcher->obj->hitState += 50;
  size_t spears = Living<OFCPociskDzialko>().size();
  Run(launcher, 100);
  EXPECT_EQ(Explosions().size(), 1u) << "it breaks once";
  EXPECT_EQ(Living<OFCPociskDzialko>().size(), spears) << "and throws no more";
  EXPECT_EQ(launcher->alive, 1);
}

// Emitters: fixture with nothing of its own.
class Emitters : public GunWorld {};

TEST_F(Emitters, TakeTheirTimesAndPictureFromTheGradeAndOrientation) {
  struct Case {
    int difficulty, orientation;
    int offTime, onTime;
    const char* sprite;
  } cases[] = {
      {0, 0, 54, 45, "sprPradPionD2"}, {3, 0, 45, 45, "sprPradPionD2"}, {5, 0, 36, 45, "sprPradPionD"},
      {7, 0, 36, 30, "sprPradPionD"},  {-1, 0, 36, 30, "sprPradPionD"},
      {0, 1, 36, 45, "sprPradPoziomD"}, {4, 1, 36, 45, "sprPradPoziomD"}, {6, 1, 27, 45, "sprPradPoziomD2"},
      {9, 1, 22, 30, "sprPradPoziomD2"},
  };
  for (const Case& c : cases) {
    // The last argument becomes the timer, the start phase; the beam starts off and counter and
    // value start at 0.
    auto* emitter = Enemy<OFCPrad>("OFCPrad", 110, 0, c.difficulty, 0, c.orientation, 12);
    EXPECT_EQ(emitter->offTime, c.offTime) << c.difficulty << "/" << c.orientation;
    EXPECT_EQ(emitter->onTime, c.onTime) << c.difficulty << "/" << c.orientation;
    EXPECT_EQ(emitter->obj->sprite, SpriteId(c.sprite)) << c.difficulty << "/" << c.orientation;
    EXPECT_EQ(emitter->timer, 12) << "the start phase";
    EXPECT_EQ(emitter->obj->counter, 0);
    EXPECT_EQ(emitter->obj->value, 0);
    EXPECT_EQ(emitter->Beam(), nullptr);
    Discard(emitter);
  }
}

TEST_F(Emitters, SwitchTheirBeamOnAndOff) {
  struct Case {
    int orientation;
    const char* beam;
    GunPoint at;
  } cases[] = {{0, "sprPradPion", {111, 63}}, {1, "sprPradPoziom", {85, 101}}};
  for (const Case& c : cases) {
    GunPoint emitterAt = c.orientation == 0 ? GunPoint{110, 0} : GunPoint{20, 100};
    auto* emitter = Enemy<OFCPrad>("OFCPrad", emitterAt.x, emitterAt.y, 0, 0, c.orientation, 10);
    std::vector<int> switches;
    for (int tick = 1; tick <= 200; ++tick) {
      bool wasOn = emitter->Beam() != nullptr;
      Run(emitter);
      // Records each tick where the beam appears or disappears.
      if ((emitter->Beam() != nullptr) != wasOn) switches.push_back(tick);
      if (emitter->Beam() != nullptr) {
        EXPECT_EQ(emitter->obj->state, 1);
        EXPECT_EQ((GunPoint{emitter->Beam()->x, emitter->Beam()->y}), c.at);
        EXPECT_EQ(emitter->Beam()->sprite, SpriteId(c.beam));
      }
    }
    // Off for offTime + 1 ticks from the start phase 10, on for onTime + 1, off for offTime + 1...
    switches.resize(std::min<size_t>(switches.size(), 4));
    int off = emitter->offTime + 1, on = emitter->onTime + 1;
    // Each phase lasts one tick more than its time, and the start phase of 10 shortens the first
    // off phase. Traced for orientation 0, grade 0: off 55, first 45, then 91, 146 and 192, all
    // inside the 200 ticks. Orientation 1: 27, 73, 110, 156.
    int first = off - 10;
    EXPECT_EQ(switches, (std::vector<int>{first, first + on, first + on + off, first + 2 * on + off}))
        << "orientation " << c.orientation;
    Discard(emitter);
  }
}

TEST_F(Emitters, WithAnyOtherP4NeverSwitchOnButCanBeDestroyed) {
  // Orientation 2 is neither 0 nor 1: in 300 ticks no beam appears, and the start phase of 50
  // never moves.
  auto* emitter = Enemy<OFCPrad>("OFCPrad", 110, 0, 0, 0, 2, 50);
  Run(emitter, 300);
  EXPECT_EQ(emitter->Beam(), nullptr);
  EXPECT_EQ(emitter->timer, 50) << "its cycle never runs";
  // Even without a cycle, 100 points destroy it with two explosions.
  emitter->obj->hitState = 100;
  Run(emitter);
  EXPECT_EQ(emitter->obj->state, 4);
  EXPECT_EQ(Explosions().size(), 2u);
}

TEST_F(Emitters, AddUpEveryHitAndExplodeAtBothEndsOfTheirBeam) {
  struct Case {
    int orientation;
    GunPoint at;
    std::vector<GunPoint> explosions;
  } cases[] = {{0, {110, 0}, {{110, 0}, {110, 155}}}, {1, {20, 100}, {{50, 100}, {275, 100}}}};
  for (const Case& c : cases) {
    // A start phase of 1000 has the beam on after a single Run.
    auto* emitter = Enemy<OFCPrad>("OFCPrad", c.at.x, c.at.y, 0, 0, c.orientation, 1000);
    Run(emitter);
    ASSERT_NE(emitter->Beam(), nullptr) << "on";
    // The beam object is kept, since Beam() returns null once it has gone.
    Obj* beam = emitter->Beam();
    emitter->obj->hitState = 60;
    Run(emitter);
    // 60 + 39 = 99 points, adding up across runs, and still no explosion.
    emitter->obj->hitState += 39;
    Run(emitter);
    EXPECT_TRUE(Explosions().empty()) << "99 points";
    EXPECT_EQ(emitter->obj->hitState, 99);
    emitter->obj->hitState += 1;
    Run(emitter);
    EXPECT_EQ(emitter->obj->state, 4);
    // The explosions stand at both ends of the beam: (110,0) and (110,155) upright, (50,100) and
    // (275,100) across.
    EXPECT_EQ(Explosions(), c.explosions) << "orientation " << c.orientation;
    EXPECT_FALSE(beam->InUse()) << "the beam goes";
    EXPECT_EQ(emitter->Beam(), nullptr);
    Run(emitter, 200);
    EXPECT_EQ(emitter->Beam(), nullptr) << "and never comes back";
    EXPECT_EQ(Explosions().size(), 2u) << "it explodes once";
    EXPECT_EQ(emitter->alive, 1);
    // Removing the blasts lets the second orientation start its 99-point check with no explosions.
    for (OCWybuch* blast : Living<OCWybuch>()) Discard(blast);
    Discard(emitter);
  }
}

}  // namespace

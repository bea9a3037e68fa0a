// The ceiling, liana and floor cannons: how the hanging ones find their ceiling, the frame by
// the aim for either facing, the reloads, the muzzle from the markers and their wrecks.
#include "guns_test_support.h"

namespace {

using guns_test::GunWorld;

class Cannons : public GunWorld {};

// A rock value of 0 means that no stone is placed on that side.
constexpr int kNoRock = 0;
// The value preloaded before aiming, so an angle out of a gun's range shows up as the value left
// unchanged.
constexpr int kUnchanged = 5;

// Stones 6 pixels either side of x 160 give each side's lowest rock row. The up cannon hangs 4
// above that row and the liana cannon 2 above, always under the lower of the two sides: rows 40
// and 50 give 46 for the up cannon. With no rock at all, they end at -26 and -24.
TEST_F(Cannons, HangingCannonsFindTheCeilingAboveThem) {
  struct Case {
    const char* tag;
    int leftRock, rightRock;  // the lowest row of rock 6 left and right of x
    int y;
  } cases[] = {
      {"OJCDzialkoUp", 40, 40, 36},           // 4 above the rock
      {"OJCDzialkoUp", 40, 50, 46},           // the right scan wins where its count less 6 is above y
      {"OJCDzialkoUp", 50, 40, 36},
      {"OJCDzialkoUp", 10, 10, 6},
      {"OJCDzialkoUp", 98, 98, 94},           // at the first probe
      {"OJCDzialkoUp", kNoRock, kNoRock, -26},
      {"OJCDzialkoLianyUp", 40, 40, 38},      // 2 above the rock
      {"OJCDzialkoLianyUp", 40, 50, 48},
      {"OJCDzialkoLianyUp", 30, 30, 28},
      {"OJCDzialkoLianyUp", kNoRock, kNoRock, -24},
  };
  for (const Case& c : cases) {
    if (c.leftRock != kNoRock) Stone(154, c.leftRock);
    if (c.rightRock != kNoRock) Stone(166, c.rightRock);
    auto* gun = Enemy<AObj>(c.tag, 160, 120);
    // A new hanging gun starts in state 2, and one Run places it and makes it active.
    EXPECT_EQ(gun->obj->state, 2) << "placing";
    Run(gun);
    EXPECT_EQ(gun->obj->state, kEnemyActive) << c.tag;
    EXPECT_EQ(gun->obj->y, c.y) << c.tag << " rock " << c.leftRock << " / " << c.rightRock;
    Discard(gun);
    ClearStones();
  }
}

// Value receives the target frame from the angle, truncated towards zero. The liana cannon uses
// (angle-185)/5: 270 gives 17, and 176 gives -1. The floor cannon uses (180-angle)/5 facing left
// and angle/5 facing right, so 160 gives 4 and 35 gives 7. Angles outside a gun's arc leave the
// value at 5.
TEST_F(Cannons, TurnTheirBarrelToTheFrameOfTheAngleOnTheSideTheyFace) {
  struct Case {
    const char* tag;
    int facing;
    int pivotDx, pivotDy, playerDy;
    int angle;
    int frame;
  } cases[] = {
      {"OJCDzialkoUp", kFacingLeft, -33, 20, 5, 184, 0},   {"OJCDzialkoUp", kFacingLeft, -33, 20, 5, 190, 1},
      {"OJCDzialkoUp", kFacingLeft, -33, 20, 5, 215, 6},   {"OJCDzialkoUp", kFacingLeft, -33, 20, 5, 176, -1},
      {"OJCDzialkoUp", kFacingLeft, -33, 20, 5, 250, kUnchanged},
      {"OJCDzialkoUp", kFacingRight, 33, 20, 5, 325, 9},   {"OJCDzialkoUp", kFacingRight, 33, 20, 5, 340, 5},
      {"OJCDzialkoUp", kFacingRight, 33, 20, 5, 359, 1},   {"OJCDzialkoUp", kFacingRight, 33, 20, 5, 300, kUnchanged},
      {"OJCDzialkoDown", kFacingLeft, -14, -20, 0, 180, 0}, {"OJCDzialkoDown", kFacingLeft, -14, -20, 0, 160, 4},
      {"OJCDzialkoDown", kFacingLeft, -14, -20, 0, 145, 7}, {"OJCDzialkoDown", kFacingLeft, -14, -20, 0, 100, kUnchanged},
      {"OJCDzialkoDown", kFacingRight, 14, -20, 0, 0, 0},   {"OJCDzialkoDown", kFacingRight, 14, -20, 0, 20, 4},
      {"OJCDzialkoDown", kFacingRight, 14, -20, 0, 35, 7},  {"OJCDzialkoDown", kFacingRight, 14, -20, 0, 50, kUnchanged},
      {"OJCDzialkoLianyUp", kFacingLeft, 0, 4, 5, 185, 0},  {"OJCDzialkoLianyUp", kFacingLeft, 0, 4, 5, 270, 17},
      {"OJCDzialkoLianyUp", kFacingLeft, 0, 4, 5, 359, 34}, {"OJCDzialkoLianyUp", kFacingLeft, 0, 4, 5, 176, -1},
      {"OJCDzialkoLianyUp", kFacingLeft, 0, 4, 5, 100, kUnchanged},
  };
  // A ceiling for the hanging ones: they hang at y 16 or 18.
  Stone(154, 20);
  Stone(166, 20);
  for (const Case& c : cases) {
    auto* gun = Enemy<AObj>(c.tag, 160, 100, 0, c.facing);
    Run(gun);  // placed
    gun->obj->value = kUnchanged;
    PlayerSeenAt(160 + c.pivotDx, gun->obj->y + c.pivotDy, c.playerDy, c.angle);
    Run(gun);
    EXPECT_EQ(gun->obj->value, c.frame) << c.tag << " facing " << c.facing << " at " << c.angle;
    // A negative target sets the barrel itself to frame 0.
    if (c.frame < 0) {
      EXPECT_EQ(gun->obj->frame, 0) << "a target below 0 turns the barrel to frame 0";
    }
    Discard(gun);
  }
}

// A horizontal speed of 2.5 either way moves the aim point 45 pixels in that direction, while a
// speed of 1 gives no lead. The expected frame is worked out from the angle to the led point, 5
// below the player, with the liana formula.
TEST_F(Cannons, TheLianaCannonLeadsAMovingPlayer) {
  const float speeds[] = {2.5f, -2.5f, 1.0f, -1.0f};
  const int leads[] = {45, -45, 0, 0};
  for (int k = 0; k < 4; ++k) {
    auto* gun = Enemy<OJCDzialkoLianyUp>("OJCDzialkoLianyUp", 160, 100);
    Run(gun);
    PlayerAt(150, 160);
    ship->horizontalSpeed = speeds[k];
    Run(gun);
    int a = AngleOf(160, gun->obj->y + 4, 150 + leads[k], 165);
    EXPECT_EQ(gun->obj->value, (a - 185) / 5) << "speed " << speeds[k];
    Discard(gun);
  }
}

// The first shot comes from the reload of the gun's grade. The up cannon fires on tick 18 at any
// difficulty shown, and the floor cannon on 41, 21 or 11 for grades 1, 2 and 3. The liana cannon
// fires on 81 at difficulty 0, 61 at 2, 41 at 6 and 29 at 9.
TEST_F(Cannons, FireOnlyOnceTheirCounterHasPassedTheReload) {
  struct Case {
    const char* tag;
    int difficulty;
    int facing;
    int firstShot;  // 0: never
  } cases[] = {
      {"OJCDzialkoUp", 0, kFacingLeft, 18},       {"OJCDzialkoUp", 7, kFacingRight, 18},
      {"OJCDzialkoDown", 0, kFacingLeft, 41},     {"OJCDzialkoDown", 3, kFacingRight, 41},
      {"OJCDzialkoDown", 5, kFacingLeft, 21},     {"OJCDzialkoDown", 7, kFacingLeft, 11},
      {"OJCDzialkoDown", -1, kFacingRight, 11},
      {"OJCDzialkoLianyUp", 0, kFacingLeft, 81},  {"OJCDzialkoLianyUp", 2, kFacingLeft, 61},
      {"OJCDzialkoLianyUp", 6, kFacingLeft, 41},  {"OJCDzialkoLianyUp", 9, kFacingLeft, 29},
  };
  for (const Case& c : cases) {
    auto* gun = Enemy<AObj>(c.tag, 160, 100, c.difficulty, c.facing);
    // The floor cannon has no placing state, so only the hanging ones are given the placing Run.
    bool floor = std::string(c.tag) == "OJCDzialkoDown";
    if (!floor) Run(gun);  // placed at -26 or -24: nothing above it
    // Clearing the counter after placing means each count starts from the same point.
    gun->obj->counter = 0;
    bool right = c.facing == kFacingRight;
    // Straight along the barrel's first frame, where it already points.
    if (floor) PlayerSeenAt(right ? 174 : 146, 80, 0, right ? 0 : 180);
    else if (std::string(c.tag) == "OJCDzialkoUp") PlayerSeenAt(right ? 193 : 127, gun->obj->y + 20, 5, right ? 359 : 185);
    else PlayerSeenAt(160, gun->obj->y + 4, 5, 186);
    EXPECT_EQ(TicksToShot<OJCPociskDzialko>(gun, 100), c.firstShot) << c.tag << " S " << c.difficulty;
    // Its shells are removed so that the next case starts with none in the world.
    for (OJCPociskDzialko* shell : Living<OJCPociskDzialko>()) Discard(shell);
    Discard(gun);
  }
}

// Forced to face right, the gun aims at 270 and reaches frame 17, which is (270-185)/5. It never
// fires, but its counter still wraps within the 81 of its difficulty-0 reload.
TEST_F(Cannons, ALianaCannonTurnedRightAimsButNeverFires) {
  auto* gun = Enemy<OJCDzialkoLianyUp>("OJCDzialkoLianyUp", 160, 100, 0, kFacingRight);
  EXPECT_EQ(gun->obj->drawFlags, kFacingLeft) << "it always starts facing left";
  Run(gun);
  gun->obj->drawFlags = kFacingRight;
  PlayerSeenAt(160, gun->obj->y + 4, 5, 270);
  for (int tick = 0; tick < 200; ++tick) Run(gun);
  EXPECT_EQ(gun->obj->frame, 17) << "it aims";
  EXPECT_TRUE(Living<OJCPociskDzialko>().empty()) << "it never fires";
  EXPECT_LE(gun->obj->counter, 81) << "but reloads as if it had";
}

TEST_F(Cannons, FireFromTheMuzzleTheMarkersGiveOnEitherSide) {
  struct Case {
    const char* tag;
    const char* marker;
    int frames;
    int facing;
    int speed;
    bool fromOriginY2;
    int lianaShift;  // the liana cannon's muzzle lies 13 right of what its marker says
  } cases[] = {
      {"OJCDzialkoUp", "sprDzialkoUpOrigin", 10, kFacingLeft, 3, false, 0},
      {"OJCDzialkoUp", "sprDzialkoUpOrigin", 10, kFacingRight, 3, false, 0},
      {"OJCDzialkoDown", "sprDzialkoDownOrigin", 8, kFacingLeft, 3, true, 0},
      {"OJCDzialkoDown", "sprDzialkoDownOrigin", 8, kFacingRight, 3, true, 0},
      {"OJCDzialkoLianyUp", "sprDzialkoLianyUpOrigin", 36, kFacingLeft, 2, false, 13},
  };
  for (const Case& c : cases) {
    std::vector<FrameOffsets> marks;
    // Every marker frame gets its own offsets, originX 20+f, originY 30+f and originY2 -40-f, so
    // the muzzle shows which frame was read.
    for (int f = 0; f < c.frames; ++f) marks.push_back({20 + f, 30 + f, -40 - f});
    PutOffsets(c.marker, marks);
    auto* gun = Enemy<AObj>(c.tag, 160, 100, 7, c.facing);
    bool floor = std::string(c.tag) == "OJCDzialkoDown";
    if (!floor) Run(gun);
    bool right = c.facing == kFacingRight;
    if (floor) PlayerSeenAt(right ? 174 : 146, 80, 0, right ? 0 : 180);
    else if (std::string(c.tag) == "OJCDzialkoUp") PlayerSeenAt(right ? 193 : 127, gun->obj->y + 20, 5, right ? 359 : 185);
    else PlayerSeenAt(160, gun->obj->y + 4, 5, 186);
    ASSERT_GT(TicksToShot<OJCPociskDzialko>(gun, 100), 0) << c.tag;
    auto* shell = Newest<OJCPociskDzialko>();
    ASSERT_NE(shell, nullptr);
    int f = gun->obj->frame;
    // The muzzle sits 20+f to the side the gun faces, or on the liana cannon 20+f left plus 13. At
    // frame 0, a right-facing gun fires from x 180 and the liana cannon from 153. Height uses
    // originY, or originY2 for the floor cannon.
    int side = c.lianaShift != 0 ? -(20 + f) + c.lianaShift : (right ? 20 + f : -(20 + f));
    int up = c.fromOriginY2 ? -40 - f : 30 + f;
    EXPECT_EQ((GunPoint{shell->originPosX, shell->originPosY}), (GunPoint{160 + side, gun->obj->y - up}))
        << c.tag << " facing " << c.facing << " frame " << f;
    EXPECT_EQ(shell->speed, c.speed) << c.tag;
    Discard(shell);
    Discard(gun);
  }
}

// Four points leave the gun active and one more wrecks it. It then shows the "@" sprite, finishes
// its counter step, and leaves one explosion at its position with no upgrade. For 50 further
// ticks, with the player in view, it neither fires nor turns, yet stays alive.
TEST_F(Cannons, BlowUpIntoTheirWrecks) {
  const std::pair<const char*, const char*> cases[] = {{"OJCDzialkoUp", "sprDzialkoUp@"},
                                                       {"OJCDzialkoLianyUp", "sprDzialkoLianyUp@"},
                                                       {"OJCDzialkoDown", "sprDzialkoDown@"}};
  Stone(154, 20);
  Stone(166, 20);
  for (auto [tag, wreck] : cases) {
    auto* gun = Enemy<AObj>(tag, 160, 100);
    Run(gun);
    gun->obj->hitState = 4;
    Run(gun);
    EXPECT_EQ(gun->obj->state, kEnemyActive) << tag << " has 5 points";
    gun->obj->hitState = 1;
    int counter = gun->obj->counter;
    Run(gun);
    EXPECT_EQ(gun->obj->state, kGunWrecked) << tag;
    EXPECT_EQ(gun->obj->sprite, SpriteId(wreck)) << tag;
    EXPECT_EQ(gun->obj->counter, counter + 1) << tag << ": the tick of its death runs to its end";
    EXPECT_EQ(Explosions(), (std::vector<GunPoint>{{gun->obj->x, gun->obj->y}})) << tag;
    EXPECT_TRUE(Living<OCUpgrade>().empty()) << tag;
    int frame = gun->obj->frame;
    PlayerSeenAt(160, 150, 0, 270);
    Run(gun, 50);
    EXPECT_TRUE(Living<OJCPociskDzialko>().empty()) << tag;
    EXPECT_EQ(gun->obj->frame, frame) << tag;
    EXPECT_EQ(gun->alive, 1) << tag;
    // Explosions are cleared so that the next case's Explosions() sees only its own blast.
    for (OCWybuch* blast : Living<OCWybuch>()) Discard(blast);
    Discard(gun);
  }
}

}  // namespace

// The tank turret and the ground turret: the barrel's frame by the aim, where and how often they
// fire, the muzzle from the markers, the tank's deafness to hits while the player flies low, and
// their wrecks.
#include "guns_test_support.h"

namespace {

using guns_test::GunWorld;

// Adds to the gun world only a way to build a turret already aimed at the player.
class Turrets : public GunWorld {
 protected:
  // A turret of `tag` at (160, 150) whose aim point sees the player at `angle`.
  AObj* TurretAimedAt(const char* tag, int angle) {
    // The tank's aim point sits 16 left of and 52 above its foot at (160, 150); the ground
    // turret's sits 40 straight above it. With dy 5, the point seen at the angle is 5 below the
    // ship's own position.
    auto* gun = Enemy<AObj>(tag, 160, 150);
    bool tank = std::string(tag) == "OFCDzialko";
    PlayerSeenAt(tank ? 144 : 160, tank ? 98 : 110, 5, angle);
    return gun;
  }
};

// Preset into obj->value before the update, so an angle outside a turret's arc, which leaves the
// target alone, reads back as 5.
constexpr int kUnchanged = 5;  // the target frame the turret had before

// The tank maps 180 to frame 0 and 0 to frame 40, and clamps 183 and 357 to those ends. 200 and
// 270 leave its target untouched. The ground turret spans 0 to 39, takes 300 as 39, and leaves 225
// untouched.
TEST_F(Turrets, TurnTheirBarrelToTheFrameOfTheAngle) {
  struct Case {
    const char* tag;
    int angle;
    int frame;
  } cases[] = {
      {"OFCDzialko", 180, 0},  {"OFCDzialko", 183, 0},  {"OFCDzialko", 150, 8},   {"OFCDzialko", 146, 9},
      {"OFCDzialko", 145, 11}, {"OFCDzialko", 135, 10}, {"OFCDzialko", 90, 18},   {"OFCDzialko", 36, 28},
      {"OFCDzialko", 35, 30},  {"OFCDzialko", 0, 40},   {"OFCDzialko", 357, 40},  {"OFCDzialko", 200, kUnchanged},
      {"OFCDzialko", 270, kUnchanged},
      {"OOCDzialko", 180, 0},  {"OOCDzialko", 136, 9},  {"OOCDzialko", 135, 10},  {"OOCDzialko", 90, 19},
      {"OOCDzialko", 46, 29},  {"OOCDzialko", 45, 30},  {"OOCDzialko", 10, 37},   {"OOCDzialko", 0, 39},
      {"OOCDzialko", 300, 39}, {"OOCDzialko", 183, 0},  {"OOCDzialko", 225, kUnchanged},
  };
  // In single precision 99 x 2/11 is just above 18 and 45 x 2/9 just below 10.
  for (const Case& c : cases) {
    // Each case gets a fresh turret and one update of its own, and is discarded afterwards, so no
    // case sees another's target or shells.
    AObj* gun = TurretAimedAt(c.tag, c.angle);
    gun->obj->value = kUnchanged;
    Run(gun);
    EXPECT_EQ(gun->obj->value, c.frame) << c.tag << " at " << c.angle;
    Discard(gun);
  }
}

// Only the tank between 180 and 146 fires, and the ground turret at 170, 136, 45 and 20. Firing
// ones shoot on ticks 21, 42 and 63 of 63.
TEST_F(Turrets, FireEveryTwentyOneTicksOnlyWhereTheirRulesAllow) {
  struct Case {
    const char* tag;
    int angle;
    bool fires;
  } cases[] = {
      {"OFCDzialko", 170, true}, {"OFCDzialko", 146, true}, {"OFCDzialko", 140, false},
      {"OFCDzialko", 90, false}, {"OFCDzialko", 20, false},
      {"OOCDzialko", 170, true}, {"OOCDzialko", 136, true}, {"OOCDzialko", 90, false},
      {"OOCDzialko", 45, true},  {"OOCDzialko", 20, true},  {"OOCDzialko", 300, false},
  };
  for (const Case& c : cases) {
    AObj* gun = TurretAimedAt(c.tag, c.angle);
    Run(gun);
    // With frame already equal to the target, no turning delays the shot. Clearing counter starts
    // the 21-tick cycle from zero.
    gun->obj->frame = gun->obj->value;  // the barrel already points there
    gun->obj->counter = 0;
    std::vector<int> shotTicks;
    for (int tick = 1; tick <= 63; ++tick) {
      // Counting the shells before each update ties each new shell to the tick that made it.
      size_t before = Living<OFCPociskDzialko>().size();
      Run(gun);
      if (Living<OFCPociskDzialko>().size() > before) shotTicks.push_back(tick);
    }
    const std::vector<int> expected = c.fires ? std::vector<int>{21, 42, 63} : std::vector<int>{};
    EXPECT_EQ(shotTicks, expected) << c.tag << " at " << c.angle;
    for (OFCPociskDzialko* shell : Living<OFCPociskDzialko>()) {
      // A shell's counter holds its flight angle, so it must equal the angle the player was seen
      // at.
      EXPECT_EQ(shell->obj->counter, c.angle) << "flies at the aim";
      EXPECT_EQ(shell->obj->sprite, SpriteId("sprPociskDzialko"));
      Discard(shell);
    }
    Discard(gun);
  }
}

TEST_F(Turrets, WaitForTheBarrelToReachItsFrameBeforeFiring) {
  auto* gun = TurretAimedAt("OFCDzialko", 150);
  // A counter of 100 is well past the 21-tick cycle, so only the barrel's turning can hold the
  // shot back. Eight frames at two ticks each take 16 ticks, and the shot comes on tick 17.
  gun->obj->counter = 100;
  gun->obj->frame = 0;
  int tick = TicksToShot<OFCPociskDzialko>(gun, 40);
  EXPECT_EQ(gun->obj->frame, 8);
  EXPECT_EQ(tick, 17) << "two ticks a frame from 0 to 8, then the shot";
}

TEST_F(Turrets, FireFromTheMuzzleTheMarkersGive) {
  struct Case {
    const char* tag;
    const char* gunSprite;
    const char* marker;
    int frames;
    int angle;
    int frame;
  } cases[] = {
      {"OFCDzialko", "sprDzialkoTank", "sprDzialkoTankOrigin", 41, 180, 0},
      {"OFCDzialko", "sprDzialkoTank", "sprDzialkoTankOrigin", 41, 150, 8},
      {"OOCDzialko", "sprDzialkoA", "sprDzialkoAOrigin", 40, 136, 9},
      {"OOCDzialko", "sprDzialkoA", "sprDzialkoAOrigin", 40, 45, 30},
  };
  for (const Case& c : cases) {
    // Gun frame f has its hot-spot at 10 + f; marker frame f says 3 + 2f and 40 + f.
    std::vector<FrameOffsets> gunFrames, markerFrames;
    for (int f = 0; f < c.frames; ++f) {
      gunFrames.push_back({10 + f, 0, 0});
      // With these offsets, frame 8 of the tank puts its shell at x 160 + 18 - 19 = 159 and y 150
      // - 48 = 102.
      markerFrames.push_back({3 + 2 * f, 0, 40 + f});
    }
    PutOffsets(c.gunSprite, gunFrames);
    PutOffsets(c.marker, markerFrames);
    AObj* gun = TurretAimedAt(c.tag, c.angle);
    gun->obj->frame = c.frame;
    // A counter of 20 makes the very next update the 21st of the cycle, so that update fires.
    gun->obj->counter = 20;
    Run(gun);
    auto* shell = Newest<OFCPociskDzialko>();
    ASSERT_NE(shell, nullptr) << c.tag << " frame " << c.frame;
    EXPECT_EQ(shell->obj->x, 160 + (10 + c.frame) - (3 + 2 * c.frame)) << c.tag << " frame " << c.frame;
    EXPECT_EQ(shell->obj->y, 150 - (40 + c.frame)) << c.tag << " frame " << c.frame;
    Discard(shell);
    Discard(gun);
  }
}

// Energy starts at 30. With the player at y 144 or higher on screen, a 5-point hit takes it to 25.
// From y 145 down, hits of up to 100 are ignored, and one of 101 takes it to 0.
TEST_F(Turrets, TheTankIgnoresOrdinaryHitsWhileThePlayerFliesLow) {
  struct Case {
    int playerY;
    int hit;
    int energy;
  } cases[] = {{100, 5, 25}, {144, 5, 25}, {145, 5, 30}, {180, 5, 30}, {180, 100, 30}, {180, 101, 0}, {100, 30, 0}};
  for (const Case& c : cases) {
    auto* tank = Enemy<OFCDzialko>("OFCDzialko", 160, 150);
    PlayerAt(40, c.playerY);
    tank->obj->hitState = c.hit;
    Run(tank);
    EXPECT_EQ(tank->energy, c.energy) << "player at " << c.playerY << ", hit " << c.hit;
    EXPECT_EQ(tank->obj->hitState, 0) << "cleared whether it counted or not";
    Discard(tank);
  }
}

TEST_F(Turrets, BlowUpAtTheBarrelAndStayAsTheirWreck) {
  struct Case {
    const char* tag;
    int energy;
    const char* wreck;
  } cases[] = {{"OFCDzialko", 30, "sprDzialkoTank@"}, {"OOCDzialko", 20, "sprDzialkoA"}};
  for (const Case& c : cases) {
    AObj* gun = TurretAimedAt(c.tag, 170);
    gun->obj->frame = 7;
    size_t fragments = Living<OCOdlamek>().size();
    gun->obj->hitState = c.energy - 1;
    // Tick runs every object, not just the gun as Run does, so the explosion and fragments it
    // makes are counted.
    Tick();
    EXPECT_EQ(gun->obj->state, kEnemyActive) << c.tag << " one point short";
    gun->obj->hitState = 1;
    Tick();
    EXPECT_EQ(gun->obj->state, kGunWrecked) << c.tag;
    EXPECT_EQ(gun->obj->sprite, SpriteId(c.wreck)) << c.tag;
    EXPECT_EQ(gun->obj->frame, 0) << c.tag;
    EXPECT_EQ(Explosions(), (std::vector<GunPoint>{{160, 100}})) << c.tag << ": the blast is 50 above its foot";
    EXPECT_EQ(Living<OCOdlamek>().size(), fragments + 5) << c.tag;
    EXPECT_TRUE(Living<OCUpgrade>().empty()) << c.tag << " drops nothing";
    EXPECT_EQ(gun->obj->Kind(), kKindOrdinary) << c.tag << " never becomes a dying object";
    size_t shells = Living<OFCPociskDzialko>().size();
    // Once wrecked, 40 points of hit and 60 ticks must leave the wreck unchanged, not firing and
    // its hit unread.
    gun->obj->hitState = 40;
    Tick(60);
    EXPECT_EQ(gun->alive, 1) << c.tag << ": the wreck stays";
    EXPECT_EQ(gun->obj->frame, 0) << c.tag << " no longer turns";
    EXPECT_EQ(Living<OFCPociskDzialko>().size(), shells) << c.tag << " no longer fires";
    EXPECT_EQ(gun->obj->hitState, 40) << c.tag << ": later hits stay where they fell";
    // Removing the blasts keeps the next case's Explosions() to its own single blast.
    for (OCWybuch* blast : Living<OCWybuch>()) Discard(blast);
    Discard(gun);
  }
}

}  // namespace

// The rail gun (grades, the ride to the player's height, the burst by S, its wreck and drop) and
// the machine gun (grades, the first burst at p5, the recoil, the interval, its frozen end).
#include "guns_test_support.h"

namespace {

using guns_test::GunWorld;

// RailGun: fixture with nothing of its own.
class RailGun : public GunWorld {};

TEST_F(RailGun, TakesItsValuesFromTheGradeAndLaysItsRail) {
  struct Case {
    int difficulty;
    int speed, energy, reload;
  } cases[] = {{0, 1, 5, 7}, {3, 2, 5, 10}, {5, 3, 6, 10}, {6, 3, 6, 10}, {7, 3, 8, 10}, {-1, 3, 8, 10}};
  for (const Case& c : cases) {
    auto* gun = Enemy<OFCDzialkoPoziome>("OFCDzialkoPoziome", 270, 160, c.difficulty, kFacingRight);
    EXPECT_EQ(gun->speed, c.speed) << c.difficulty;
    EXPECT_EQ(gun->energy, c.energy) << c.difficulty;
    EXPECT_EQ(gun->reload, c.reload) << c.difficulty;
    EXPECT_EQ(gun->obj->sprite, SpriteId("sprDzialkoPoziome"));
    // The rail is a record of its own found by sprite; it stands at the gun's x, y 10, whatever
    // the gun's height, and takes the gun's facing.
    Obj* rail = RecordShowing("sprDzialkoPoziomeSzyna");
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ((GunPoint{rail->x, rail->y}), (GunPoint{270, 10}));
    EXPECT_EQ(rail->drawFlags, kFacingRight);
    KillObj(rail);
    Discard(gun);
  }
}

TEST_F(RailGun, FiresOneTwoOrThreeShotsABurstBySLeftwardsFromItsBarrel) {
  // Shots per burst: one up to grade 4, two for 5 and 6, three from 7; here -1 fires one.
  const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {12, 3}, {-1, 1}};
  for (auto [difficulty, shots] : cases) {
    auto* gun = Enemy<OFCDzialkoPoziome>("OFCDzialkoPoziome", 270, 100, difficulty);
    PlayerAt(270 - 58, 100);  // level with it: it stays and fires
    // Counter at reload starts the burst (state 1) on the next Run; the loop below then waits, at
    // most 30 ticks, for it to end.
    gun->obj->counter = gun->reload;
    Run(gun);
    ASSERT_EQ(gun->obj->state, 1) << difficulty;
    int ticks = 0;
    while (gun->obj->state == 1 && ticks++ < 30) Run(gun);
    EXPECT_EQ(gun->obj->frame, 1) << "after the burst";
    std::vector<OFCPociskDzialko*> fired = Living<OFCPociskDzialko>();
    EXPECT_EQ(static_cast<int>(fired.size()), shots) << "S " << difficulty;
    for (OFCPociskDzialko* shell : fired) {
      // Every shell starts 58 left of the gun at its height, heads left (180) at twice the gun's
      // speed.
      EXPECT_EQ((GunPoint{shell->obj->x, shell->obj->y}), (GunPoint{212, 100}));
      EXPECT_EQ(shell->obj->counter, 180);
      EXPECT_EQ(shell->speed, 2 * gun->speed);
      Discard(shell);
    }
    Discard(gun);
  }
}

TEST_F(RailGun, BurstsAgainOnceItHasReloaded) {
  auto* gun = Enemy<OFCDzialkoPoziome>("OFCDzialkoPoziome", 270, 100, 0);
  PlayerAt(270 - 58, 100);
  std::vector<int> burstTicks;
  for (int tick = 1; tick <= 40; ++tick) {
    int before = gun->obj->state;
    Run(gun);
    if (before == 0 && gun->obj->state == 1) burstTicks.push_back(tick);
  }
  // Grade 0 reloads in 7 ticks; the burst plays six frames of two ticks.
  EXPECT_EQ(burstTicks, (std::vector<int>{7, 26}));
}

TEST_F(RailGun, RidesToThePlayersHeightTheFurtherAwayTheLower) {
  struct Case {
    int difficulty;
    int playerX, playerY;
    int low, high;  // where it settles
  } cases[] = {
      {0, 212, 60, 56, 65},    // level with the barrel: his own height
      {3, 52, 50, 66, 75},     // 160 further: 20 lower at speed 2
      {0, 212, 0, 20, 20},     // never above 20
      {7, 212, 199, 170, 172}, // never below 170
  };
  for (const Case& c : cases) {
    auto* gun = Enemy<OFCDzialkoPoziome>("OFCDzialkoPoziome", 270, 100, c.difficulty);
    PlayerAt(c.playerX, c.playerY);
    int previous = gun->obj->y;
    for (int tick = 0; tick < 200; ++tick) {
      Run(gun);
      // It never moves more than its speed in one tick.
      EXPECT_LE(std::abs(gun->obj->y - previous), gun->speed) << "one step a tick";
      previous = gun->obj->y;
    }
    EXPECT_GE(gun->obj->y, c.low) << c.playerX << "," << c.playerY;
    EXPECT_LE(gun->obj->y, c.high) << c.playerX << "," << c.playerY;
    for (OFCPociskDzialko* shell : Living<OFCPociskDzialko>()) Discard(shell);
    Discard(gun);
  }
}

TEST_F(RailGun, LosesItsBarrelBlowsUpAndMayDropAPickUpBesideIt) {
  // With ammo slot 0 empty the drop must be ammunition.
  ship->ammo[0] = 0;  // short of ammunition: the drop is ammunition
  auto* gun = Enemy<OFCDzialkoPoziome>("OFCDzialkoPoziome", 270, 100, 0);
  PlayerAt(270 - 58, 100);
  // 5 points match grade 0's energy, so a single hit wrecks it.
  gun->obj->hitState = 5;
  Run(gun);
  EXPECT_EQ(gun->obj->state, 2);
  EXPECT_EQ(gun->obj->sprite, SpriteId("sprDzialkoPoziome@"));
  EXPECT_EQ(gun->energy, 0);
  std::vector<OCOdlamek*> barrel;
  for (OCOdlamek* piece : Living<OCOdlamek>())
    if (piece->obj->sprite == SpriteId("sprDzialkoPoziomeLufa@")) barrel.push_back(piece);
  ASSERT_EQ(barrel.size(), 1u);
  // The barrel flies from 19 left and 20 above the gun; the drop lands 24 to its left.
  EXPECT_EQ((GunPoint{barrel[0]->startX, barrel[0]->startY}), (GunPoint{251, 80}));
  EXPECT_EQ(Explosions(), (std::vector<GunPoint>{{270, 100}}));
  std::vector<OCUpgrade*> drops = Living<OCUpgrade>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ((GunPoint{drops[0]->obj->x, drops[0]->obj->y}), (GunPoint{246, 100}));
  // Moving the player to y 40 shows the wreck no longer follows him or fires.
  PlayerAt(212, 40);
  Run(gun, 30);
  EXPECT_EQ(gun->obj->y, 100) << "the wreck no longer rides";
  EXPECT_TRUE(Living<OFCPociskDzialko>().empty());
}

// MachineGun: fixture with nothing of its own.
class MachineGun : public GunWorld {};

TEST_F(MachineGun, TakesItsEnergyAndIntervalFromTheGrade) {
  struct Case {
    int difficulty;
    int energy, interval;
  } cases[] = {{0, 5, 20}, {2, 5, 15}, {5, 6, 10}, {8, 8, 17}, {-3, 8, 17}};
  for (const Case& c : cases)
    for (int sample = 0; sample < 10; ++sample) {
      auto* gun = Enemy<OFCDzialkoKarabin>("OFCDzialkoKarabin", 100, 183, c.difficulty, 0, 0, 30);
      EXPECT_EQ(gun->energy, c.energy) << c.difficulty;
      EXPECT_GE(gun->interval, c.interval) << c.difficulty;
      EXPECT_LE(gun->interval, c.interval + 4) << c.difficulty;
      EXPECT_GE(gun->obj->counter, 0);
      EXPECT_LT(gun->obj->counter, gun->interval) << "a random start in its interval";
      // Value holds the last argument, 30, as the wait before the first burst; restY is the height
      // it was made at.
      EXPECT_EQ(gun->obj->value, 30) << "the first burst waits for p5";
      EXPECT_EQ(gun->restY, 183);
      Discard(gun);
    }
}

TEST_F(MachineGun, WithP5ZeroFiresInItsFirstTickThenEasesBackFromTheRecoil) {
  auto* gun = Enemy<OFCDzialkoKarabin>("OFCDzialkoKarabin", 100, 183, 0, 0, 0, 0);
  Run(gun);
  std::vector<OFCPociskKarabin*> bullets = Living<OFCPociskKarabin>();
  ASSERT_EQ(bullets.size(), 1u);
  // Recoil pushes the gun 12 down, to 195; the bullet starts 39 above that, at 156, straight up at
  // speed 5.
  EXPECT_EQ((GunPoint{bullets[0]->obj->x, bullets[0]->obj->y}), (GunPoint{100, 183 + 12 - 39}));
  EXPECT_EQ(bullets[0]->obj->counter, 90) << "straight up";
  EXPECT_EQ(bullets[0]->speed, 5);
  EXPECT_EQ(gun->obj->y, 195) << "kicked 12 down";
  // After the shot, value is reloaded with this gun's interval, plus up to 4.
  EXPECT_GE(gun->obj->value, gun->interval);
  EXPECT_LE(gun->obj->value, gun->interval + 4);
  std::vector<int> heights;
  while (gun->obj->state != kEnemyActive && heights.size() < 10) {
    Run(gun);
    heights.push_back(gun->obj->y);
  }
  // It climbs back 2 a tick, six ticks from 193 to its rest at 183, then becomes active again.
  EXPECT_EQ(heights, (std::vector<int>{193, 191, 189, 187, 185, 183}));
}

TEST_F(MachineGun, FiresAgainAfterItsIntervalAndStaysFrozenWhenDestroyed) {
  auto* gun = Enemy<OFCDzialkoKarabin>("OFCDzialkoKarabin", 100, 183, 0, 0, 0, 0);
  // One tick for the shot and six for the climb back.
  Run(gun, 7);  // the shot and the climb back
  int wait = gun->obj->value;
  int tick = TicksToShot<OFCPociskKarabin>(gun, 60);
  // The wait is counted from the shot, so the climb's ticks come out of it and the next shot
  // arrives after value ticks.
  EXPECT_EQ(tick, wait) << "counting from the shot, the climb back included";
  // 5 points match grade 0's energy: one explosion, state 2, then 100 ticks with no bullets and no
  // movement.
  gun->obj->hitState = 5;
  size_t bullets = Living<OFCPociskKarabin>().size();
  Run(gun);
  EXPECT_EQ(gun->obj->state, 2);
  EXPECT_EQ(Explosions().size(), 1u);
  int y = gun->obj->y;
  Run(gun, 100);
  EXPECT_EQ(Living<OFCPociskKarabin>().size(), bullets) << "frozen";
  EXPECT_EQ(gun->obj->y, y);
}

}  // namespace

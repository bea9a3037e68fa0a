// The enemies' shots: their defaults, their flight, what stops them and whom they hurt.
#include "enemies/firing.h"
#include "enemies/projectiles/enemy_shots.h"
#include "enemy_test_support.h"
#include "world/collision_map.h"

namespace {

class EnemyShots : public enemy_test::EnemyWorld {
 protected:
  // Zero speed, zero damage and a null sprite each mean that the firer gives none, so Fire falls
  // back to the class's own default. The returned behaviour is checked for null in the defaults
  // test before it is used.
  AObj* Shoot(const char* tag, int x, int y, int angle, int speed = 0, int damage = 0, const char* sprite = nullptr) {
    Shot shot;
    shot.tag = tag;
    shot.sprite = sprite;
    shot.x = x;
    shot.y = y;
    shot.angle = angle;
    shot.speed = speed;
    shot.damage = damage;
    return Fire(shot);
  }
};

// Every tag is fired with speed 0 and damage 0, so each row is the default that its class picks.
// The spit shot is not an EnemyShot, so it is reached through its own class.
TEST_F(EnemyShots, DefaultsSpeedAndDamageWhenTheFirerGivesNone) {
  struct Case {
    const char* tag;
    int speed;
    int damage;
  } cases[] = {{"OFCPociskDzialko", 4, 20}, {"OFCPociskLufa", 4, 20}, {"OJCPociskOsa", 4, 20},
               {"OFCPociskKarabin", 4, 20}, {"OFCPociskSmierdziel", 4, 20}, {"OJCPociskDzialko", 20, 20},
               {"OJCPociskPlujka", 20, 25}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    AObj* shot = Shoot(c.tag, 100, 100, 0);
    ASSERT_NE(shot, nullptr) << c.tag;
    if (auto* plain = dynamic_cast<EnemyShot*>(shot)) {
      EXPECT_EQ(plain->speed, c.speed) << c.tag;
      EXPECT_EQ(plain->damage, c.damage) << c.tag;
    } else {
      auto* spit = dynamic_cast<OJCPociskPlujka*>(shot);
      ASSERT_NE(spit, nullptr);
      EXPECT_EQ(spit->speed, c.speed);
      EXPECT_EQ(spit->damage, c.damage);
    }
    EXPECT_EQ(shot->obj->state, 0) << c.tag;
    // Each shot is discarded before the next is fired, so the world holds one shot at a time.
    Discard(shot);
  }
}

// The barrel shot is handed a different sprite and still shows its own. The cannon shell keeps the
// sprite it is given and, being the plain shell, leaves value at 0.
TEST_F(EnemyShots, TheBarrelShotIsAlwaysDrawnAsItsOwnSprite) {
  AObj* shot = Shoot("OFCPociskLufa", 100, 100, 0, 7, 0, "sprPociskDzialko");
  EXPECT_EQ(shot->obj->sprite, SpriteId("sprPociskLufa"));
  AObj* shell = Shoot("OFCPociskDzialko", 100, 120, 0, 7, 0, "sprPociskDzida");
  EXPECT_EQ(shell->obj->sprite, SpriteId("sprPociskDzida")) << "the cannon shell keeps a sprite it was given";
  EXPECT_EQ(shell->obj->value, 0) << "only the animated shell animates";
}

// The shot starts 30 pixels left of the ship and moves 7 a tick, so after 6 ticks it has covered
// 42 and passed x 130. The hull drops from 100 by the 33 damage given.
TEST_F(EnemyShots, AShotThatReachesThePlayerHurtsHimAndGoes) {
  PlayerShip* ship = FlyingShip(130, 100);
  AObj* shot = Shoot("OFCPociskLufa", 100, 100, 0, 7, 33);
  Tick(6);
  EXPECT_EQ(shot->alive, 0);
  EXPECT_EQ(ship->hull, 100 - 33) << "the ship took the shot's damage";
}

// The wall spans x 130 to 150. At 4 a tick the shot would reach 148 in 12 ticks, so it must be
// stopped short of 150. The beam sprite is listed with collision class "CT", which the map holds
// as class 2, and a shot from 160 crosses it to get beyond 205.
TEST_F(EnemyShots, RockStopsAShotWithoutHarmAndThePassThroughClassDoesNot) {
  FlyingShip(20, 20);
  Wall(140);
  AObj* stopped = Shoot("OFCPociskDzialko", 100, 100, 0, 4);
  Tick(12);
  EXPECT_EQ(stopped->alive, 0);
  EXPECT_LT(stopped->obj->x, 150);
  Obj& hazard = Thing(200, 150, "sprPradPion");  // a beam: the pass-through class
  ASSERT_EQ(theWorld->spriteTable[hazard.sprite].collisionClass, 2);
  AObj* passing = Shoot("OFCPociskLufa", 160, 150, 0, 4);
  Tick(12);
  EXPECT_NE(passing->alive, 0) << "still flying after crossing the beam, at x " << passing->obj->x;
  EXPECT_GT(passing->obj->x, 205);
}

// Both start at x 330 and move 10 a tick. After 2 ticks they are at 350, where the plain shot has
// gone but the shell flies on. 15 more ticks take the shell 150 further, to about x 500.
TEST_F(EnemyShots, TheCannonShellFliesFarOffScreenBeforeItGoes) {
  FlyingShip(20, 20);
  AObj* shell = Shoot("OFCPociskDzialko", 330, 100, 0, 10);
  AObj* shot = Shoot("OFCPociskLufa", 330, 120, 0, 10);
  Tick(2);
  EXPECT_EQ(shot->alive, 0) << "past x 340";
  EXPECT_NE(shell->alive, 0);
  Tick(15);
  EXPECT_EQ(shell->alive, 0) << "past x 500";
}

TEST_F(EnemyShots, TheAnimatedShellPlaysOnceToFrameTenThenCyclesFromThere) {
  FlyingShip(20, 20);
  AObj* shell = Shoot("OFCPociskDzialko", 20, 150, 0, 1);
  std::vector<int> frames;
  for (int i = 0; i < 40; ++i) {
    Tick();
    frames.push_back(shell->obj->frame);
  }
  int last = LastFrame(*shell->obj);
  EXPECT_EQ(last, 11);
  // 99 is higher than any frame, so the minimum stays at 99 until frame 10 has been seen.
  int lowestAfterTen = 99;
  bool reachedTen = false;
  for (int f : frames) {
    if (f == 10) reachedTen = true;
    if (reachedTen) lowestAfterTen = std::min(lowestAfterTen, f);
  }
  EXPECT_TRUE(reachedTen);
  EXPECT_EQ(lowestAfterTen, 10) << "it never goes back below frame 10";
}

// The numbers show the first tick moving the raw fired speed plus one, so speed 0 moves 1 and
// speed 3 moves 4. After that each tick moves twice the speed: twice the default 20 is 40, and
// twice 3 is 6.
TEST_F(EnemyShots, AnOriginMoverAdvancesTwiceItsSpeedInProbeStepsEachTick) {
  FlyingShip(20, 20);
  auto* shell = static_cast<OJCPociskDzialko*>(Shoot("OJCPociskDzialko", 40, 150, 0));
  Tick();
  EXPECT_EQ(shell->obj->x, 41) << "fired with speed 0: one probe step from the muzzle";
  Tick();
  EXPECT_EQ(shell->obj->x, 81) << "then 40 steps a tick";
  auto* slow = static_cast<OJCPociskDzialko*>(Shoot("OJCPociskDzialko", 40, 170, 0, 3));
  Tick();
  EXPECT_EQ(slow->obj->x, 44) << "stepB starts at the raw speed";
  Tick();
  EXPECT_EQ(slow->obj->x, 50);
}

// Angle 90 flies straight up from y 150 to the ship at y 60, and angle 180 picks the left-facing
// sprite. Once it splashes, the "@" sprite is drawn shaded and fades out. The hull is checked a
// tick after removal and is down by the spit's default damage of 25.
TEST_F(EnemyShots, TheSpitShotSplashesOnThePlayerAndFadesOutInSixTicks) {
  PlayerShip* ship = FlyingShip(160, 60);
  auto* spit = static_cast<OJCPociskPlujka*>(Shoot("OJCPociskPlujka", 160, 150, 90, 4));
  EXPECT_EQ(spit->obj->sprite, SpriteId("sprPociskPlujka")) << "straight up";
  int ticks = 0;
  // The loop is capped at 40 ticks, so a spit that never splashes fails the assertion instead of
  // looping forever.
  while (spit->obj->state == 0 && ticks < 40) {
    Tick();
    ++ticks;
  }
  ASSERT_EQ(spit->obj->state, 1) << "splashed";
  EXPECT_EQ(spit->obj->sprite, SpriteId("sprPociskPlujka@"));
  EXPECT_EQ(spit->obj->Kind(), kKindShaded);
  int fading = 0;
  while (spit->alive != 0 && fading < 20) {
    Tick();
    ++fading;
  }
  EXPECT_EQ(fading, 6) << "shade 30, 75, ... past 255";
  Tick();
  EXPECT_EQ(ship->hull, 100 - 25);
  EXPECT_EQ(Shoot("OJCPociskPlujka", 160, 150, 180)->obj->sprite, SpriteId("sprPociskPlujkaLeft"));
}

// Marking the location as entered again is enough to remove all seven kinds of shot on the next
// tick.
TEST_F(EnemyShots, EveryShotGoesWhenItsLocationIsEnteredAgain) {
  FlyingShip(20, 20);
  std::vector<AObj*> shots;
  for (const char* tag : {"OFCPociskDzialko", "OFCPociskLufa", "OJCPociskOsa", "OFCPociskKarabin",
                          "OFCPociskSmierdziel", "OJCPociskDzialko", "OJCPociskPlujka"})
    shots.push_back(Shoot(tag, 100, 150, 0, 1));
  theWorld->current->entered = 1;
  Tick();
  for (AObj* shot : shots) EXPECT_EQ(shot->alive, 0);
}

}  // namespace

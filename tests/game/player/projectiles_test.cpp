// The ship's shots: what each weapon fires, range, drift, the damage rule, scenery, and the
// rocket's trail; the wingman's aimed bullet.
#include <algorithm>
#include <cstdlib>

#include "player_test_support.h"

namespace {

using player_test::PlayerWorld;

// Fixture shared by the shot tests, the damage table included: one ship flying at x 60, y 100,
// kept in place, and a count of the rocket's smoke puffs.
class Shots : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    // The tests below work from this spot: a plain shot appears at x 55, and targets are placed to
    // the right at x 100 or 130.
    ship = FlyingShip(60, 100);
    ship->holdValue = 1;  // it stays put while the shots fly
  }
  size_t Puffs() {
    size_t n = 0;
    // Only living effects drawn with the smoke sprite count, so explosions made in the same test
    // do not inflate the figure; the comparison adds 0 or 1.
    for (OCWybuch* e : Living<OCWybuch>()) n += e->obj->sprite == SpriteId("sprDymekRakieta");
    return n;
  }
  PlayerShip* ship = nullptr;
};

TEST_F(Shots, EachWeaponFiresItsShots) {
  struct Case {
    int weapon;
    int triple;
    int doubled;
    size_t bullets;
    size_t rockets;
  };
  // A timer of -1 is off and 5 is on. Weapon 0 fires one bullet, three with the triple timer, two
  // with the double timer, and still three with both, so triple wins. Weapon 1 fires two bullets
  // and weapon 2 one rocket.
  const Case cases[] = {{0, -1, -1, 1, 0}, {0, 5, -1, 3, 0}, {0, -1, 5, 2, 0},
                        {0, 5, 5, 3, 0},   {1, -1, -1, 2, 0}, {2, -1, -1, 0, 1}};
  for (const Case& c : cases) {
    // Shots from the previous case are removed first, so each count measures only this case's
    // FireWeapon.
    for (OCPocisk* old : Living<OCPocisk>()) Discard(old);
    for (OCPociskRakieta* old : Living<OCPociskRakieta>()) Discard(old);
    ship->weapon = c.weapon;
    ship->tripleTimer = c.triple;
    ship->doubleTimer = c.doubled;
    ship->FireWeapon();
    EXPECT_EQ(Living<OCPocisk>().size(), c.bullets) << "weapon " << c.weapon;
    EXPECT_EQ(Living<OCPociskRakieta>().size(), c.rockets) << "weapon " << c.weapon;
  }
}

TEST_F(Shots, AShotStartsBesideTheShipFacingItsWay) {
  ship->FireWeapon();
  OCPocisk* shot = Living<OCPocisk>()[0];
  EXPECT_EQ(shot->obj->x, 55);
  EXPECT_EQ(shot->obj->y, 100);
  EXPECT_EQ(shot->obj->frame, 0);
  EXPECT_EQ(shot->obj->drawFlags, 1);
  EXPECT_EQ(shot->obj->sprite, SpriteId("sprPocisk"));
  ship->weapon = 1;
  ship->FireWeapon();
  // The weapon-0 shot fired above may still be alive, so only variant-1 bullets are counted, and
  // exactly two must carry the green sprite.
  auto green = Living<OCPocisk>();
  int greens = 0;
  for (OCPocisk* b : green)
    if (b->variant == 1) {
      ++greens;
      EXPECT_EQ(b->obj->sprite, SpriteId("sprPociskZiel"));
    }
  EXPECT_EQ(greens, 2);
}

TEST_F(Shots, ANormalShotEndsNinetyPixelsFromItsStartUnlessLongShot) {
  for (int longShot = 0; longShot < 2; ++longShot) {
    ship->longShot = longShot;
    ship->FireWeapon();
    // The newest shot is the one just fired; back() picks it even if an older one is still listed.
    OCPocisk* shot = Living<OCPocisk>().back();
    int start = shot->startX;
    int farthest = start;
    // The forty-frame cap stops the loop if the shot never dies. farthest keeps the last x seen
    // while the shot was alive, so a normal shot must still exist 90 pixels to the right of startX
    // and be gone on the next step.
    for (int i = 0; i < 40 && shot->alive != 0; ++i) {
      theWorld->current->Frame();
      if (shot->alive != 0) farthest = shot->obj->x;
    }
    EXPECT_EQ(shot->alive, 0);
    if (longShot == 0) {
      EXPECT_EQ(farthest - start, 90) << "still there at 90 pixels, gone beyond";
    } else {
      EXPECT_GT(farthest, 330) << "with the long shot it flies to the screen's edge";
    }
  }
}

TEST_F(Shots, TripleShotDriftsUpAndDown) {
  ship->tripleTimer = 100;
  ship->FireWeapon();
  auto bullets = Living<OCPocisk>();
  ASSERT_EQ(bullets.size(), 3u);
  theWorld->current->Frame();
  theWorld->current->Frame();
  std::vector<int> ys;
  for (OCPocisk* b : bullets) ys.push_back(b->obj->y);
  std::sort(ys.begin(), ys.end());
  // After two frames the three triple-shot bullets sit at 98, 100 and 102: one keeps the ship's
  // line and the other two have drifted 2 pixels up and down.
  EXPECT_EQ(ys, (std::vector<int>{98, 100, 102}));
}

// kind is the target object's kind, and expected is its hitState after the shot has had six frames
// to reach it.
struct DamageCase {
  int kind;
  int weapon;
  int expected;
};

class DamageRule : public Shots, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamageRule, ABulletHurtsByTheTargetsKind) {
  const DamageCase& c = GetParam();
  // The target sits 45 pixels right of where a shot starts, so six frames are enough in every case
  // to hit it.
  Obj& target = Thing(100, 100, "sprStatekUfo", c.kind);
  ship->weapon = c.weapon;
  ship->ammo[c.weapon] = 5;
  ship->FireWeapon();
  for (int i = 0; i < 6; ++i) theWorld->current->Frame();
  // Per the table: one bullet gives kind 0 a hitState of 1, kinds 3 and 9 get 20, and kinds 10 and
  // 100 get 0. The two green bullets give 2, a rocket gives 4, and a rocket on kind 5 gives 0.
  EXPECT_EQ(target.hitState, c.expected);
  // Even where the damage is 0, the shot must have ended on the target rather than flown past it.
  EXPECT_TRUE(Living<OCPocisk>().empty() && Living<OCPociskRakieta>().empty()) << "the shot ended on it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageRule,
                         testing::Values(DamageCase{0, 0, 1}, DamageCase{3, 0, 20}, DamageCase{9, 0, 20},
                                         DamageCase{10, 0, 0}, DamageCase{100, 0, 0},
                                         DamageCase{0, 1, 2},  // two green bullets
                                         DamageCase{0, 2, 4}, DamageCase{5, 2, 0}));

TEST_F(Shots, ARocketMakesAKindFiveObjectExplodeWithoutMarkingIt) {
  Obj& target = Thing(100, 100, "sprStatekUfo", 5);
  ship->weapon = 2;
  ship->FireWeapon();
  OCPociskRakieta* rocket = Living<OCPociskRakieta>()[0];
  // The loop stops as soon as the rocket dies, capped at six frames.
  for (int i = 0; i < 6 && rocket->alive != 0; ++i) theWorld->current->Frame();
  EXPECT_EQ(rocket->alive, 0);
  EXPECT_EQ(target.hitState, 0);
  bool blast = false;
  for (OCWybuch* e : Living<OCWybuch>()) blast |= e->obj->sprite == SpriteId("sprWybuchRakieta");
  EXPECT_TRUE(blast);
}

TEST_F(Shots, AShotIntoSceneryExplodesAndHurtsNothingBehindIt) {
  // The scenery sits between the shot's start at 55 and the target at 130, so the bullet must stop
  // at it.
  Thing(100, 100, "SprS_d1");
  Obj& behind = Thing(130, 100, "sprStatekUfo");
  ship->FireWeapon();
  for (int i = 0; i < 5; ++i) theWorld->current->Frame();
  EXPECT_TRUE(Living<OCPocisk>().empty());
  EXPECT_EQ(behind.hitState, 0);
  bool blast = false;
  for (OCWybuch* e : Living<OCWybuch>()) blast |= e->obj->sprite == SpriteId("sprWybuchPocisk");
  EXPECT_TRUE(blast);
}

TEST_F(Shots, TheRocketTrailsSmokeAndLetsItPlayOut) {
  ship->weapon = 2;
  ship->FireWeapon();
  OCPociskRakieta* rocket = Living<OCPociskRakieta>()[0];
  theWorld->current->Frame();
  // The first update adds five puffs at once. After six more updates the count stays within
  // kRocketPuffs, so puffs are recycled rather than added without bound.
  EXPECT_EQ(Puffs(), 5u) << "five puffs in the first update";
  for (int i = 0; i < 6; ++i) theWorld->current->Frame();
  EXPECT_LE(Puffs(), static_cast<size_t>(kRocketPuffs)) << "puffs are reused";
  for (int i = 0; i < 40 && rocket->alive != 0; ++i) theWorld->current->Frame();
  EXPECT_EQ(rocket->alive, 0) << "off the screen";
  for (int i = 0; i < 10; ++i) theWorld->current->Frame();
  // Ten updates after the rocket has left the screen, no puff is alive.
  EXPECT_EQ(Puffs(), 0u);
}

TEST_F(Shots, TheWingmansBulletHurtsEnemiesByThreeAndTheShipByItsDamage) {
  Obj& target = Thing(200, 100, "sprStatekUfo");
  // The record's third field, 7, becomes the bullet's speed. The bullet still carries damage 20,
  // but the enemy ends with a hitState of 3.
  ChildRecord record = WithFields(Child(kActionPlane, 150, 100, "sprPociskDzialko"), 0, 0, 7);
  OCPociskFriend* bullet = SpawnChild<OCPociskFriend>("OCPociskFriend", record);
  EXPECT_EQ(bullet->speed, 7);
  EXPECT_EQ(bullet->damage, 20);
  EXPECT_EQ(bullet->obj->value, 1);
  EXPECT_EQ(bullet->obj->frame, 2);
  for (int i = 0; i < 10 && bullet->alive != 0; ++i) theWorld->current->Frame();
  EXPECT_EQ(target.hitState, 3);
  // A record with no sprite gets sprBossPocisk. With fields 9, 180 and 4 the bullet reaches the
  // ship, and the ship's hitState becomes that first field, 9.
  ChildRecord back = WithFields(Child(kActionPlane, 100, 100, nullptr), 9, 180, 4);
  OCPociskFriend* stray = SpawnChild<OCPociskFriend>("OCPociskFriend", back);
  EXPECT_EQ(stray->obj->sprite, SpriteId("sprBossPocisk"));
  for (int i = 0; i < 20 && stray->alive != 0; ++i) theWorld->current->Frame();
  EXPECT_EQ(ship->obj->hitState, 9);
}

}  // namespace

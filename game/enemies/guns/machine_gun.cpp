// OFCDzialkoKarabin: the machine gun.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/guns/guns.h"
#include "player/explosions.h"
#include "talvek/plat/text.h"
#include "world/animation.h"

namespace {

constexpr int kShooting = 1;
constexpr int kFrozen = 2;
constexpr int kRecovering = 31;
constexpr int kKick = 12;       // the recoil throws the gun this far down
constexpr int kEaseBack = 2;    // and it climbs back this much a tick
constexpr int kMuzzleAbove = 39;
constexpr int kBulletSpeed = 5;

struct MachineGunGrade {
  int energy;
  int interval;
};

int Jitter() { return plat::text::Rand() % 5; }

}  // namespace

void OFCDzialkoKarabin::Start() {
  difficulty = obj->state;
  MachineGunGrade grade = ByGrade<MachineGunGrade>(difficulty, {5, 20}, {5, 15}, {6, 10}, {8, 17});
  energy = grade.energy;
  interval = grade.interval + Jitter();
  obj->counter = plat::text::Rand() % interval;
  SetSprite(obj, "sprDzialkoKarabin_D");
  SetState(obj, kEnemyActive);
  restY = obj->y;
  // The level line's p5 stays in value: the first burst comes when the counter reaches it.
}

void OFCDzialkoKarabin::Update() {
  if (obj->state == kEnemyActive) Wait();
  // A burst that falls due is fired in the same tick.
  if (obj->state == kShooting) Shoot();
  else if (obj->state == kRecovering) Recover();
  if (TakeHits(*obj, energy)) {
    DeathBurst(this, 0, nullptr, false);
    SetState(obj, kFrozen);
    energy = 0;
  }
}

void OFCDzialkoKarabin::Wait() {
  obj->counter += 1;
  if (obj->counter >= obj->value) {
    SetState(obj, kShooting);
    obj->counter = 0;
  }
  AnimLoop(obj, 1);
}

void OFCDzialkoKarabin::Shoot() {
  obj->y += kKick;
  Shot shot;
  shot.tag = "OFCPociskKarabin";
  shot.x = obj->x;
  shot.y = obj->y - kMuzzleAbove;
  shot.angle = 90;
  shot.speed = kBulletSpeed;
  Fire(shot);
  SetState(obj, kRecovering);
  obj->value = interval + Jitter();
}

void OFCDzialkoKarabin::Recover() {
  obj->y -= kEaseBack;
  if (obj->y > restY) return;
  SetState(obj, kEnemyActive);
  obj->y = restY;
}

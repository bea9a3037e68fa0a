// OOCDzialko: the ground turret.
#include <cstdlib>

#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "world/animation.h"

namespace {

constexpr int kEnergy = 20;
constexpr int kReload = 20;
constexpr int kPivotDy = -40;  // the barrel turns 40 above the foot
constexpr int kExplosionLift = 50;
constexpr int kRightmostFrame = 39;

int Frames(int a, int from) { return static_cast<int>(static_cast<float>(std::abs(a - from)) * 0.2222222f); }

// The frame that points at angle a: 0..9 cover 180..136 degrees, 10..29 135..46, 30..39 45..0.
// -1 below the horizon.
int TargetFrame(int a) {
  if (a >= 0 && a <= 45) return 30 + Frames(a, 45);
  if (a >= 46 && a <= 135) return 10 + Frames(a, 135);
  if (a >= 136 && a <= 180) return Frames(a, 180);
  return -1;
}

bool InFiringRange(int a) { return (a >= 136 && a <= 180) || (a >= 0 && a <= 45); }

}  // namespace

void OOCDzialko::Start() {
  SetState(obj, kEnemyActive);
  SetSprite(obj, "sprDzialkoA");
  energy = kEnergy;
}

void OOCDzialko::Update() {
  if (obj->state == kEnemyActive) Aim();
  // No wreck picture: the turret stays, its barrel turned to the left.
  if (TakeHits(*obj, energy)) WreckGun(this, energy, nullptr, kExplosionLift);
}

GunPoint OOCDzialko::Muzzle() const { return TurretMuzzle(*obj, "sprDzialkoAOrigin"); }

void OOCDzialko::Aim() {
  int a = FoldGroundAngle(AngleToPlayer(obj->x, obj->y + kPivotDy, 5));
  obj->counter += 1;
  if (int target = TargetFrame(a); target >= 0) obj->value = target;
  // Down and to the right the barrel rests on its rightmost frame.
  if (a > 270 || obj->value > kRightmostFrame) obj->value = kRightmostFrame;
  AnimToward(obj, obj->value, 1);
  if (InFiringRange(a) && obj->counter > kReload && obj->frame == obj->value) {
    FireShell("OFCPociskDzialko", Muzzle(), a, 0);
    obj->counter = 0;
  }
}

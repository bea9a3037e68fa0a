// OFCDzialko: the tank turret.
#include <cstdlib>

#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "world/animation.h"

namespace {

constexpr int kEnergy = 30;
constexpr int kReload = 20;
// The barrel turns about a point 16 left of and 52 above the tracks.
constexpr int kPivotDx = -16;
constexpr int kPivotDy = -52;
// The player flying this low is out of the turret's reach: only a bomb's blast hurts it then.
constexpr int kLowFlightY = 145;
constexpr int kBlastDamage = 101;
constexpr int kExplosionLift = 50;

// The frame that points at angle a (0..180 after folding), or -1 outside the barrel's range.
// Frames 0..9 cover 180..146 degrees, 10..28 145..36 and 30..40 35..0.
int TargetFrame(int a) {
  if (a >= 0 && a <= 35) return 30 + static_cast<int>(static_cast<float>(std::abs(a - 35)) * 0.2857143f);
  if (a >= 36 && a <= 145) return 10 + static_cast<int>(static_cast<float>(std::abs(a - 135)) * 0.1818182f);
  if (a >= 146 && a <= 180) return static_cast<int>(static_cast<float>(std::abs(a - 180)) * 0.2857143f);
  return -1;
}

bool UpAndLeft(int a) { return a >= 146 && a <= 180; }

}  // namespace

void OFCDzialko::Start() {
  SetState(obj, kEnemyActive);
  SetSprite(obj, "sprDzialkoTank");
  energy = kEnergy;
}

void OFCDzialko::Update() {
  if (obj->state == kEnemyActive) Aim();
  TakeDamage();
}

GunPoint OFCDzialko::Muzzle() const { return TurretMuzzle(*obj, "sprDzialkoTankOrigin"); }

void OFCDzialko::Aim() {
  int a = FoldGroundAngle(AngleToPlayer(obj->x + kPivotDx, obj->y + kPivotDy, 5));
  obj->counter += 1;
  if (int target = TargetFrame(a); target >= 0) obj->value = target;
  if (UpAndLeft(a) && obj->counter > kReload && obj->frame == obj->value) {
    FireShell("OFCPociskDzialko", Muzzle(), a, 0);
    obj->counter = 0;
  }
  AnimToward(obj, obj->value, 1);
}

void OFCDzialko::TakeDamage() {
  const Obj* player = PlayerObj();
  bool playerLow = player != nullptr && player->y >= kLowFlightY;
  if (!TakeHitsWhen(*obj, energy, !playerLow || obj->hitState >= kBlastDamage)) return;
  WreckGun(this, energy, "sprDzialkoTank@", kExplosionLift);
}

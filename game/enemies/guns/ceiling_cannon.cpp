// OJCDzialkoUp: the ceiling cannon.
#include <cmath>

#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "world/animation.h"

namespace {

constexpr int kPlacing = 2;
constexpr int kReload = 17;
constexpr int kShellSpeed = 3;
// The barrel turns 33 to the side of the mount and 20 below it.
constexpr int kPivotDx = 33;
constexpr int kPivotDy = 20;

bool FacesRight(const Obj& obj) { return obj.drawFlags == kFacingRight; }

// Facing left the frames cover 184..215 degrees; facing right, mirrored, 325..360.
bool InRange(int a, bool right) { return right ? a >= 325 && a <= 360 : a >= 176 && a <= 215; }

int TargetFrame(int a, bool right) {
  if (right) return std::abs(static_cast<int>(static_cast<float>(a - 325) * 5.0f / 22.0f - 9.0f));
  return static_cast<int>((static_cast<float>(a) - 184.4f) * 5.0f / 22.0f);
}

}  // namespace

void OJCDzialkoUp::Start() {
  SetState(obj, kPlacing);
  SetSprite(obj, "sprDzialkoUp");
  energy = 5;
}

void OJCDzialkoUp::Update() {
  if (obj->state == kPlacing) Place();
  if (obj->state != kEnemyActive) return;
  if (TakeHits(*obj, energy)) WreckGun(this, energy, "sprDzialkoUp@");
  // The tick of its death still runs to its end.
  obj->counter += 1;
  Aim();
}

// Hangs 4 pixels above the ceiling found over it, or higher where the rock beside goes higher.
void OJCDzialkoUp::Place() {
  obj->y = CeilingMount(obj->x, 96, 6);
  SetState(obj, kEnemyActive);
}

GunPoint OJCDzialkoUp::Muzzle() const { return CannonMuzzle(*obj, "sprDzialkoUpOrigin", false); }

void OJCDzialkoUp::Aim() {
  bool right = FacesRight(*obj);
  int a = AngleToPlayer(right ? obj->x + kPivotDx : obj->x - kPivotDx, obj->y + kPivotDy, 5);
  bool inRange = InRange(a, right);
  if (inRange) obj->value = TargetFrame(a, right);
  AnimToward(obj, obj->value, 1);
  if (inRange && obj->counter > kReload && obj->frame == obj->value) {
    FireShell("OJCPociskDzialko", Muzzle(), a, kShellSpeed);
    obj->counter = 0;
  }
}

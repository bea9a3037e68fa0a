// OJCDzialkoDown: the floor cannon.
#include <cmath>

#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "world/animation.h"

namespace {

constexpr int kShellSpeed = 3;
// The barrel turns 14 to the side of the foot and 20 above it.
constexpr int kPivotDx = 14;
constexpr int kPivotDy = -20;

bool FacesRight(const Obj& obj) { return obj.drawFlags == kFacingRight; }

// Facing left the frames cover 180..145 degrees; facing right, mirrored, 0..35.
bool InRange(int a, bool right) { return right ? a >= 0 && a <= 35 : a >= 145 && a <= 180; }

int TargetFrame(int a, bool right) {
  if (right) return std::abs(static_cast<int>(static_cast<float>(a) * 5.0f / 22.0f));
  return static_cast<int>(static_cast<float>(std::abs(a - 180)) * 5.0f / 22.0f);
}

}  // namespace

void OJCDzialkoDown::Start() {
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  SetSprite(obj, "sprDzialkoDown");
  energy = 5;
  reload = ByGrade(difficulty, 40, 40, 20, 10);
}

void OJCDzialkoDown::Update() {
  obj->counter += 1;
  if (obj->state != kEnemyActive) return;
  if (TakeHits(*obj, energy)) WreckGun(this, energy, "sprDzialkoDown@");
  // The tick of its death still runs to its end.
  Aim();
}

GunPoint OJCDzialkoDown::Muzzle() const { return CannonMuzzle(*obj, "sprDzialkoDownOrigin", true); }

void OJCDzialkoDown::Aim() {
  bool right = FacesRight(*obj);
  int a = AngleToPlayer(right ? obj->x + kPivotDx : obj->x - kPivotDx, obj->y + kPivotDy);
  bool inRange = InRange(a, right);
  if (inRange) obj->value = TargetFrame(a, right);
  AnimToward(obj, obj->value, 1);
  if (inRange && obj->counter > reload && obj->frame == obj->value) {
    FireShell("OJCPociskDzialko", Muzzle(), a, kShellSpeed);
    obj->counter = 0;
  }
}

// OCEffWybuch: a spinning fragment of a burst. It flies straight along its direction, turning
// 10 degrees an update when it spins, and fades out from its 8th update on.
#include <cstdlib>

#include "player/explosions.h"
#include "player/projectile_motion.h"
#include "player/player_spawn.h"

namespace {

constexpr int kFragmentSpeed = 7;
constexpr int kSolidAge = 7;
constexpr int kFadeStep = 25;
constexpr int kFullShade = 255;
constexpr int kSpinStep = 10;

}  // namespace

void OCEffWybuch::Start() {
  MarkScreenBound(obj);
  spin = obj->state;
  obj->state = 0;
  speed = kFragmentSpeed;
  age = 0;
  obj->counter = 0;
  if (obj->value > 359) obj->value = std::abs(obj->value - 360);
}

void OCEffWybuch::Update() {
  if (RemovedOnReturn(this)) return;
  ++age;
  if (age > kSolidAge) {
    SetKind(obj, kKindShaded);
    obj->counter = obj->counter + kFadeStep > kFullShade ? kFullShade : obj->counter + kFadeStep;
  }
  StepAlong(*obj, obj->value, speed);
  if (spin == 1) {
    obj->value -= kSpinStep;
    if (obj->value <= 0) obj->value = std::abs(obj->value + 360);
  } else if (spin == 2) {
    obj->value += kSpinStep;
    if (obj->value >= 360) obj->value = std::abs(obj->value - 360);
  }
  if (OutOfFlightArea(*obj) || obj->counter > 254) RemoveSelf(this);
}

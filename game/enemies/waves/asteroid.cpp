// OPCStatekAsteroid: circles the middle of the screen and bursts into four fragments when the
// player lines up diagonally with it, or when it is shot down.
#include <initializer_list>

#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/waves/wave_ships.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr int kCentreX = 160;
constexpr int kCentreY = 100;
constexpr int kWarmUpTicks = 16;
constexpr int kFragments = 4;
constexpr int kPlateBurst = 55;

// Strictly inside one of the four diagonal windows.
bool Diagonal(int angle) {
  for (int middle : {45, 135, 225, 315})
    if (angle > middle - 5 && angle < middle + 5) return true;
  return false;
}

}  // namespace

void OPCStatekAsteroid::Start() {
  obj->x = kCentreX;
  obj->y = kCentreY;
  radius = 80;
  phase = obj->counter;
  obj->counter = 0;
  centreX = kCentreX;
  centreY = kCentreY;
  warmUp = 0;
  mode = obj->value;
  // Every asteroid shows itself, so one that stays put can still be shot down.
  SetSprite(obj, "sprAsteroid");
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  obj->value = 0;
  speed = ByGrade(difficulty, 2, 2, 3, 4);
  energy = ByGrade(difficulty, 3, 4, 6, 7);
}

void OPCStatekAsteroid::Update() {
  AnimLoop(obj, 1);
  if (obj->state == kEnemyActive && mode == 0) {
    phase += speed;
    PlaceOnEllipse(*obj, centreX, centreY, radius, phase);
    if (phase >= 360) phase = 0;
    if (warmUp < kWarmUpTicks) {
      ++warmUp;
    } else if (Diagonal(AngleToPlayer(obj->x, obj->y))) {
      Split();
      PlaySound("alarm_kula");
    }
  } else if (obj->state == kEnemyDying) {
    DyingStep(this, WreckFall::Settling);
  }
  if (TakeHits(*obj, energy)) Split();
  ReentryRemoval(this);
}

void OPCStatekAsteroid::Split() {
  energy = 0;
  DeathBurst(this, kPlateBurst, &obj->counter, true);
  for (int direction = 0; direction < kFragments; ++direction)
    SpawnByTag("OPCStatekAsteroid2", Child(kActionPlane, obj->x, obj->y, nullptr, 0, direction));
  SetState(obj, kEnemyDying);
}

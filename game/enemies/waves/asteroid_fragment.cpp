// OPCStatekAsteroid2: a fragment of the asteroid, flying diagonally until it meets something.
#include "enemies/enemy_rules.h"
#include "enemies/waves/wave_ships.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"

namespace {

// The record's value field carries the mode; it is copied out and then cleared, so the field
// starts at zero.
constexpr int kStep = 6;
constexpr int kProbe = 10;
constexpr int kTicksAllowedAboveTheScreen = 12;
constexpr int kSelfDestroy = 100;
constexpr int kPlateBurst = 55;

bool GoingUp(int direction) { return direction == 0 || direction == 1; }
bool GoingRight(int direction) { return direction == 0 || direction == 3; }

}  // namespace

void OPCStatekAsteroid2::Start() {
  energy = 2;
  speed = kStep;
  radius = 80;
  age = 0;
  mode = obj->value;
  obj->value = 0;
  SetSprite(obj, "sprAsteroid2");
  // Difficulty is read from state before SetState replaces state with kEnemyActive; in the other
  // order it would be lost.
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  obj->counter = 0;
}

void OPCStatekAsteroid2::Update() {
  AnimLoop(obj, 1);
  ++age;
  if (obj->state == kEnemyDying) {
    // Start zeroed the counter, and DeathBurst is handed its address; the fragment is removed only
    // once the counter reads nonzero.
    if (obj->counter != 0) RemoveEnemy(this);
  } else {
    Fly();
  }
  if (TakeHits(*obj, energy)) {
    DeathBurst(this, kPlateBurst, &obj->counter, false);
    SetState(obj, kEnemyDying);
    energy = 0;
  }
  if (obj->InUse() && theWorld->current->entered == 1) RemoveEnemy(this);
}

void OPCStatekAsteroid2::Fly() {
  int direction = obj->drawFlags;
  bool up = GoingUp(direction), right = GoingRight(direction);
  obj->x += right ? speed : -speed;
  obj->y += up ? -speed : speed;
  // The probe looks kProbe pixels ahead vertically in the direction of travel, e.g. at y 50 going
  // up it checks y 40.
  bool blocked = !FreeForMovement(MapTagAt(obj->x, obj->y + (up ? -kProbe : kProbe)));
  // Leaving through the top counts only after kTicksAllowedAboveTheScreen ticks. Update increments
  // age before Fly runs, so a fragment born near the top may rise past y -5 during its first 12
  // ticks.
  bool out = (right && obj->x > 310) || (!right && obj->x < 5) || (!up && obj->y > 200) ||
             (up && obj->y < -5 && age > kTicksAllowedAboveTheScreen);
  // Fly removes nothing itself; it only marks hitState with kSelfDestroy.
  if (blocked || out) obj->hitState = kSelfDestroy;
}

// What every enemy shot shares: its firing parameters, and how a flight step ends.
#include "enemies/projectiles/enemy_shots.h"

#include "enemies/enemy_rules.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/probe.h"
#include "world/sound_registry.h"

bool OutsideShotBounds(int x, int y, bool wideBounds) {
  // Wide bounds run from x -180 to 500 and y -140 to 340; narrow ones from x -20 to 340 and y -40
  // to 240. A shot at x 400 leaves only with narrow bounds.
  if (wideBounds) return x > 500 || x < -180 || y < -140 || y > 340;
  return x > 340 || x < -20 || y < -40 || y > 240;
}

void EnemyShot::ReadFiring(const char* sound, int defaultSpeed, int defaultDamage) {
  PlaySound(sound);
  speed = obj->value != 0 ? obj->value : defaultSpeed;
  damage = obj->state != 0 ? obj->state : defaultDamage;
  // Cleared once read, so the record's state no longer carries the damage.
  obj->state = 0;
}

void EnemyShot::Arrive(int x, int y, bool wideBounds) {
  obj->x = x;
  obj->y = y;
  if (OutsideShotBounds(x, y, wideBounds)) RemoveEnemy(this);
  uintptr_t tag = MapTagAt(x, y);
  // An empty map point or a hazard tag lets the shot fly on. Any other tag ends it while alive is
  // nonzero, adding the damage to the player's hitState when the tag is the player's.
  if (tag != 0 && tag != kTagHazard && alive != 0) {
    if (tag == kTagPlayer && theWorld->player != nullptr) theWorld->player->obj->hitState += damage;
    RemoveEnemy(this);
  }
  if (obj->InUse() && theWorld->current->entered == 1) RemoveEnemy(this);
}

void StepShot::Flight(int stepSpeed, bool wideBounds) {
  Probe probe;
  ProbeCast(probe, obj->x, obj->y, obj->counter, 0, stepSpeed);
  Arrive(probe.pointX, probe.pointY, wideBounds);
}

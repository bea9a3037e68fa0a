// OJCPociskDzialko: the wall cannons' shell. It is placed anew each tick along its line from the
// muzzle, so rounding never makes it drift off its aim.
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"
#include "world/probe.h"
#include "world/sprite_registry.h"

void OJCPociskDzialko::Start() {
  if (obj->sprite == 0) SetSprite(obj, "sprPociskDzialko");
  stepA = 0;
  stepB = obj->value;  // the raw speed: a shell fired with 0 starts one step from the muzzle
  ReadFiring("strzal1", 20, 20);
  originPosX = obj->x;
  originPosY = obj->y;
  obj->value = obj->sprite == SpriteId("sprPociskDzialko") ? 1 : 0;
}

void OJCPociskDzialko::Update() {
  Probe probe;
  ProbeCast(probe, originPosX, originPosY, obj->counter, stepA, stepB);
  stepB += speed;
  stepA += speed;
  if (obj->value != 0) AnimLoop(obj, 1);
  Arrive(probe.pointX, probe.pointY, false);
}

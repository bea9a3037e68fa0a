// OFCPociskSmierdziel: the stinker's bomb, always at speed 4 and hurting by 20.
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr int kBombSpeed = 4;
constexpr int kBombDamage = 20;

}  // namespace

void OFCPociskSmierdziel::Start() {
  SetSprite(obj, "sprPociskDzialko");
  PlaySound("strzal1");
  speed = kBombSpeed;
  damage = kBombDamage;
  SetState(obj, 0);
  obj->value = 1;
}

void OFCPociskSmierdziel::Update() {
  if (obj->value != 0) AnimLoop(obj, 1);
  Flight(kBombSpeed, false);
}

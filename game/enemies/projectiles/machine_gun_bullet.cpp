// OFCPociskKarabin: the machine gun's bullet, animated as it flies.
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"

void OFCPociskKarabin::Start() {
  if (obj->sprite == 0) SetSprite(obj, "sprPociskKarabin");
  ReadFiring("prad_strzal", 4, 20);
  obj->value = 0;
}

void OFCPociskKarabin::Update() {
  AnimLoop(obj, 1);
  Flight(speed, false);
}

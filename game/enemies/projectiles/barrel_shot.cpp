// OFCPociskLufa: the barrel ships' and saucers' shot; always drawn as "sprPociskLufa".
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"

void OFCPociskLufa::Start() {
  SetSprite(obj, "sprPociskLufa");
  ReadFiring("strzal_normal", 4, 20);
  obj->value = 0;
}

void OFCPociskLufa::Update() { Flight(speed, false); }

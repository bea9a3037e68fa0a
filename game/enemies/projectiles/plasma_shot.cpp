// OJCPociskOsa: the red flies' plasma shot; it flies as the barrel shot does.
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"

void OJCPociskOsa::Start() {
  SetSprite(obj, "sprPociskLufa");
  ReadFiring("strzal_plazma", 4, 20);
  obj->value = 0;
}

// OCGlut: a drop falling through the picture (the dripping caves), on plane 1 or plane 3.
#include "player/explosions.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/animation.h"

void OCGlut::Start() {
  MarkScreenBound(obj);
  mark = 0;
  if (obj->counter == 1) {
    obj->sprite = SpriteId("sprGlut1");
    obj->value = 4 + plat::text::Rand() % 3;
  } else if (obj->counter == 3) {
    obj->sprite = SpriteId("sprGlut2");
    obj->value = 8 + plat::text::Rand() % 3;
  }
}

void OCGlut::Update() {
  int plane = obj->counter;
  if (RemovedOnReturn(this, plane)) return;
  AnimLoop(obj, 0);
  obj->y += obj->value;
  if (obj->x < -10 || obj->x > 340 || obj->y > 250) RemoveSelf(this, plane);
}

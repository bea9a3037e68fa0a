// OFCPociskDzialko: the cannon shell, also the spear and the boss's shell when the firer names them.
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"
#include "world/sprite_registry.h"

namespace {

constexpr int kShellLoopStart = 10;
constexpr int kAnimatedShellOnce = 1;
constexpr int kAnimatedShellLooping = 2;

}  // namespace

void OFCPociskDzialko::Start() {
  if (obj->sprite == 0) SetSprite(obj, "sprPociskDzialko");
  ReadFiring("strzal1", 4, 20);
  obj->value = obj->sprite == SpriteId("sprPociskDzialko") ? kAnimatedShellOnce : 0;
}

void OFCPociskDzialko::Update() {
  if (obj->value == kAnimatedShellOnce) {
    if (AnimToward(obj, kShellLoopStart, 1)) obj->value = kAnimatedShellLooping;
  } else if (obj->value == kAnimatedShellLooping) {
    if (AnimForward(obj, 1)) SetFrame(obj, kShellLoopStart);
  }
  Flight(speed, true);
}

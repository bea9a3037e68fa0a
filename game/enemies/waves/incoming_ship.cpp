// OCStatekNadlatywacz: an incoming ship of a wave, flying across the screen faster and faster.
#include <initializer_list>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/waves/wave_ships.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"

namespace {

constexpr float kTopSpeed = 5.0f;
constexpr float kAcceleration = 0.2f;
// Ships never turn back: once well past the far edge they are gone for good, so a long stay in a
// wave room cannot fill the location's slots.
constexpr int kGoneLeft = -60;
constexpr int kGoneRight = 380;

const char* RegisteredShipSprite() {
  for (const char* name : {"sprStatekNadlatywacz21", "sprStatekNadlatywacz22", "sprStatekNadlatywacz23",
                           "sprStatekNadlatywacz24", "sprStatekNadlatywacz25"})
    if (SpriteId(name) != 0) return name;
  return nullptr;
}

}  // namespace

void OCStatekNadlatywacz::Start() {
  difficulty = obj->state;
  immune = obj->counter != 0 ? 1 : 0;
  if (const char* sprite = RegisteredShipSprite()) SetSprite(obj, sprite);
  speed = ByGrade(difficulty, 2.0f, 2.0f, 3.0f, 6.0f);
  energy = ByGrade(difficulty, 3, 3, 6, 7);
  SetState(obj, kEnemyActive);
}

void OCStatekNadlatywacz::Update() {
  if (obj->state == kEnemyActive) {
    ++obj->counter;
    bool leftwards = obj->drawFlags == kFacingRight;
    obj->x = static_cast<int>(static_cast<float>(obj->x) + (leftwards ? -speed : speed));
    if (speed <= kTopSpeed) speed += kAcceleration;
    AnimLoop(obj, 1);
    if (obj->x < kGoneLeft || obj->x > kGoneRight) RemoveEnemy(this);
  } else if (obj->state == kEnemyDying) {
    DyingStep(this);
  }
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  if (theWorld->current->entered == 1 && immune == 0 && obj->InUse()) RemoveEnemy(this);
  immune = 0;
}

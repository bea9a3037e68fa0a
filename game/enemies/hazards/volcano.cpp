// OCWulkan: the volcano backdrop.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "world/animation.h"

namespace {

// The picture stands on the bottom-left corner of the screen.
constexpr int kX = 0;
constexpr int kY = 200;
constexpr int kEnergy = 3;

}  // namespace

void OCWulkan::Start() {
  obj->x = kX;
  obj->y = kY;
  SetSprite(obj, "sprWulkan");
  energy = kEnergy;
  SetState(obj, kEnemyActive);
  obj->value = 1;
}

// It neither moves nor animates; the hits it soaks up do nothing in the end.
void OCWulkan::Update() {
  if (LocationReentered()) obj->value = 1;
  if (TakeHits(*obj, energy)) energy = 0;
  ReentryRemoval(this);
}

// OJCZaporaOszczep: the thrusting spear.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kSleeveY = 177;
constexpr int kRetracted = 226;
constexpr float kGentleAcceleration = 0.1f;

// The ceiling spikes hang over a spear in the left part of a screen with open sky above.
constexpr int kSpikesLeftOf = 180;
constexpr int kSpikeY = -5;
constexpr int kSpikeXs[] = {105, 210};

// True on the world's top row, or when the grid cell one row up in the same column holds no
// location.
bool OpenSkyAbove() {
  const GameWorld& world = *theWorld;
  return world.row == 0 || world.At(world.row - 1, world.column) == nullptr;
}

}  // namespace

void OJCZaporaOszczep::Start() {
  speed = kStrokeSpeed;
  // The sleeve is a separate object at y 177 under the spear. Its index is not kept, so the stroke
  // never moves it.
  CreateObj(kActionPlane, obj->x, kSleeveY, "sprZaporaOszczepDnPod", 0, 0);
  // Two spikes at x 105 and 210, y -5, appear only for a spear left of x 180 with open sky above.
  if (OpenSkyAbove() && obj->x < kSpikesLeftOf)
    for (int x : kSpikeXs) CreateObj(kActionPlane, x, kSpikeY, "sprZaporaOszczepKolec", 0, 0);
  SetSprite(obj, "sprZaporaOszczepDn");
  difficulty = obj->state;
  variant = obj->counter;
  baseSpeed = kStrokeBaseSpeed;
  SetState(obj, kEnemyActive);
}

// It takes no damage.
void OJCZaporaOszczep::Update() {
  switch (obj->state) {
    case kEnemyActive: Stroke(); break;
    case kEnemyTurning: EndStroke(); break;
  }
  ReentryRemoval(this);
}

void OJCZaporaOszczep::Stroke() {
  if (obj->drawFlags == kStrokeUp) {
    // The up stroke gains StrokeAcceleration each tick; the down stroke moves at whatever speed it
    // has.
    speed += StrokeAcceleration(difficulty, kGentleAcceleration);
    MoveY(*obj, -speed);
    bool struck = (variant == 0 && obj->y <= 192) || (variant == 1 && obj->y <= 182);
    if (struck) SetState(obj, kEnemyTurning);
  } else {
    MoveY(*obj, speed);
    if (obj->y >= kRetracted) SetState(obj, kEnemyTurning);
  }
}

void OJCZaporaOszczep::EndStroke() {
  // Read before ReverseStroke runs, so the sound fits the stroke that ended: "uderzenie" after an
  // up stroke, "plujka_s" after a down one.
  bool struck = obj->drawFlags == kStrokeUp;
  ReverseStroke(this, speed, baseSpeed);
  PlaySound(struck ? "uderzenie" : "plujka_s");
}

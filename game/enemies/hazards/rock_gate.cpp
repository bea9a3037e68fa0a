// OPCZaporaSkala: the rock gate.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr const char* kGrindSound = "kamienie";
constexpr int kFloor = 135;  // the stroke's lowest point, and where a worn-down gate rests
constexpr int kFallPerTick = 2;

}  // namespace

void OPCZaporaSkala::Start() {
  SetSprite(obj, "sprZaporaSkala");
  // Difficulty and variant come from the record's state and counter, read here before SetState
  // below overwrites the state with kEnemyActive.
  difficulty = obj->state;
  variant = obj->counter;
  speed = kStrokeSpeed;
  baseSpeed = kStrokeBaseSpeed;
  SetState(obj, kEnemyActive);
}

void OPCZaporaSkala::Update() {
  switch (obj->state) {
    case kEnemyActive: Stroke(); break;
    case kEnemyTurning: ReverseStroke(this, speed, baseSpeed); break;
    case kGateDestroyed: Sink(); break;
  }
  // Runs every tick whatever the state, after the state's own step and before the removal check on
  // reentry.
  WearDownGate(this, kGrindSound);
  ReentryRemoval(this);
}

void OPCZaporaSkala::Stroke() {
  PlaySoundLoop(kGrindSound);
  if (obj->drawFlags == kStrokeUp) {
    MoveY(*obj, -speed);
    // Up is negative y: variant 0 turns once above y 60, variant 1 once above 50.
    bool atTop = (variant == 0 && obj->y < 60) || (variant == 1 && obj->y < 50);
    if (atTop) SetState(obj, kEnemyTurning);
  } else {
    MoveY(*obj, speed);
    if (obj->y > kFloor) SetState(obj, kEnemyTurning);
  }
}

void OPCZaporaSkala::Sink() {
  // Two pixels a tick while at or above kFloor: from y 131 it goes 133, 135, 137 and stays there.
  if (obj->y <= kFloor) obj->y += kFallPerTick;
}

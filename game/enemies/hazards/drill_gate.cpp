// OPCZaporaSwider: the drill gate.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr const char* kDrillSound = "kamienne_wiertla";
constexpr int kFromBelow = 0;
constexpr int kFromAbove = 1;

// Where the strokes turn: the drill from below between y 180 and 212, the one from above between
// -17 and 15 (27 for the twin drill, whose bit is longer).
constexpr int kBelowTop = 180;
constexpr int kBelowBottom = 212;
constexpr int kAboveTop = -17;
constexpr int kAboveBottom = 15;
constexpr int kAboveTwinBottom = 27;

const char* DrillSprite(int variant, bool twin) {
  if (variant == kFromBelow) return twin ? "sprZaporaSwiderDN2" : "sprZaporaSwiderDN";
  return twin ? "sprZaporaSwiderUP2" : "sprZaporaSwiderUP";
}

bool PastTop(int variant, int y) {
  return (variant == kFromBelow && y < kBelowTop) || (variant == kFromAbove && y < kAboveTop);
}

bool PastBottom(int variant, bool twin, int y) {
  return (variant == kFromBelow && y > kBelowBottom) ||
         (variant == kFromAbove && y > (twin ? kAboveTwinBottom : kAboveBottom));
}

}  // namespace

void OPCZaporaSwider::Start() {
  speed = kStrokeSpeed;
  difficulty = obj->state;
  variant = obj->counter;
  // The record's value (the line's fifth number) keeps choosing the twin drill from here on.
  SetSprite(obj, DrillSprite(variant, obj->value != 0));
  baseSpeed = kStrokeBaseSpeed;
  SetState(obj, kEnemyActive);
  obj->counter = 0;
}

void OPCZaporaSwider::Update() {
  if (obj->state != kGateDestroyed) PlaySoundLoop(kDrillSound);
  AnimLoop(obj, 1);
  switch (obj->state) {
    case kEnemyActive: Stroke(); break;
    case kEnemyTurning: ReverseStroke(this, speed, baseSpeed); break;
    case kGateDestroyed: Sink(); break;
  }
  WearDownGate(this, kDrillSound);
  ReentryRemoval(this);
}

void OPCZaporaSwider::Stroke() {
  bool up = obj->drawFlags == kStrokeUp;
  MoveY(*obj, up ? -speed : speed);
  bool twin = obj->value != 0;
  if (up ? PastTop(variant, obj->y) : PastBottom(variant, twin, obj->y)) SetState(obj, kEnemyTurning);
}

// A worn-down drill drops: the one from below into the floor, the one from above to its lowest
// reach.
void OPCZaporaSwider::Sink() {
  if (!PastBottom(variant, false, obj->y)) MoveY(*obj, speed);
}

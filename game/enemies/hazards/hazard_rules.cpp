/*
 * Shared helpers for strokes, stroke turns and wear-down damage, declared in hazard_rules.h.
 */
#include "enemies/hazards/hazard_rules.h"

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/sound_registry.h"

namespace {

// The hitState total that wears a hazard down; these helpers only read it and never reset it.
constexpr int kWornDownDamage = 100;
constexpr int kFastDifficulty = 4;
constexpr float kFastAcceleration = 0.3f;

}  // namespace

// The cast truncates towards zero: y 10 by -2.5 gives 7, y -1 by -0.5 gives -1.
void MoveY(Obj& obj, float by) { obj.y = static_cast<int>(static_cast<float>(obj.y) + by); }

float StrokeAcceleration(int difficulty, float gentle) {
  if (difficulty < 0) return 0;
  // Difficulty 5 or more gives 0.3; 0 to 4 gives `gentle`.
  return difficulty > kFastDifficulty ? kFastAcceleration : gentle;
}

void ReverseStroke(AObj* self, float& speed, int baseSpeed) {
  FlipFacing(self);
  SetState(self->obj, kEnemyActive);
  speed = static_cast<float>(baseSpeed);
}

bool WornDown(const Obj& obj) { return obj.hitState >= kWornDownDamage; }

bool WearDownGate(AObj* self, const char* loopSound) {
  // Once the gate is destroyed this returns false, so the state change and StopSound happen once.
  if (!WornDown(*self->obj) || self->obj->state == kGateDestroyed) return false;
  SetState(self->obj, kGateDestroyed);
  // Once, not every tick: the other gates of the class keep the shared sound going.
  StopSound(loopSound);
  return true;
}

// False when there is no current location.
bool LocationReentered() { return theWorld->current != nullptr && theWorld->current->entered == 1; }

// OFCPilaBig: the big saw.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazards.h"
#include "enemies/patrol.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

struct SweepLimits {
  int left;   // facing 1 draws the blade back past this
  int right;  // facing 0 pushes it out past this
};
constexpr SweepLimits kLongSweep{-115, 25};
constexpr SweepLimits kShortSweep{-36, 24};

}  // namespace

void OFCPilaBig::Start() {
  difficulty = obj->state;
  variant = obj->counter;
  obj->counter = 0;
  SetSprite(obj, "sprPilaBig");
  speed = ByGrade(difficulty, 2, 2, 3, 4);
  SetState(obj, kEnemyActive);
}

// It takes no damage.
void OFCPilaBig::Update() {
  PlaySoundLoop("pila_big");
  switch (obj->state) {
    case kEnemyActive: Sweep(); break;
    case kEnemyTurning:
      FlipFacing(this);
      SetState(obj, kEnemyActive);
      break;
  }
  ReentryRemoval(this);
}

// Facing 1 draws the blade back to the left, facing 0 pushes it out to the right.
void OFCPilaBig::Sweep() {
  const SweepLimits& sweep = variant == 1 ? kShortSweep : kLongSweep;
  if (obj->drawFlags == kFacingRight) {
    obj->x -= speed;
    if (obj->x < sweep.left) SetState(obj, kEnemyTurning);
  } else {
    obj->x += speed;
    if (obj->x > sweep.right) SetState(obj, kEnemyTurning);
  }
  AnimLoop(obj, 1);
}

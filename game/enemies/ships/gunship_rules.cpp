// What the barrel ship and the saucer share: their start, their shot ahead and their damage step.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

namespace {

// FireAheadEvery16 pre-increments the counter and fires only past this value, so after a reset the
// calls count 1 to 15 without firing and the 16th call fires and resets to 0.
constexpr int kTicksBetweenShots = 15;
constexpr int kShotSpeed = 7;

}  // namespace

// Difficulty must be read from obj->state before SetState at the end overwrites that state with
// the active one.
void Gunship::StartGunship(const char* sprite, int frameFacingLeft, int frameFacingRight) {
  SetSprite(obj, sprite);
  fireCounter = 0;
  SetFrame(obj, obj->drawFlags == kFacingRight ? frameFacingRight : frameFacingLeft);
  difficulty = obj->state;
  ShipGrade grade = GunshipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  animDelay = grade.animDelay;
  SetState(obj, kEnemyActive);
}

// The death step runs before energy is zeroed, and ReentryRemoval runs on every tick whether or
// not the ship died.
void Gunship::DamageAndReentry() {
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void FireAhead(AObj* self, int dx, int dy) {
  const Obj& obj = *self->obj;
  bool right = obj.drawFlags == kFacingRight;
  Shot shot;
  shot.tag = "OFCPociskLufa";
  shot.sprite = "sprPociskDzialko";
  // The shot starts dx ahead of the facing: at x 100 with dx 13 it starts at 113 facing right, 87
  // facing left.
  shot.x = right ? obj.x + dx : obj.x - dx;
  shot.y = obj.y + dy;
  shot.angle = right ? 0 : 180;
  shot.speed = kShotSpeed;
  Fire(shot);
}

void FireAheadEvery16(AObj* self, int32_t& fireCounter, int dx, int dy) {
  if (++fireCounter <= kTicksBetweenShots) return;
  FireAhead(self, dx, dy);
  fireCounter = 0;
}

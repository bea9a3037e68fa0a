// OJCStatekOsa: the fly, and the red fly that shoots.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "talvek/plat/text.h"
#include "world/animation.h"

namespace {

// Frames: 0 rests facing left, 1..9 turn right, 10 rests facing right, 11..19 turn back.
constexpr int kFrameFacingRight = 10;
constexpr int kShooterInterval = 25;
constexpr int kShotSpeed = 5;

}  // namespace

void OJCStatekOsa::Start() {
  // Read before SetFrame and SetState; for the red fly, counter then becomes its shot timer.
  difficulty = obj->state;
  shooter = obj->counter;
  if (IsShooter()) {
    interval = kShooterInterval;
    SetSprite(obj, "sprStatekMuchaCzerwona");
    // A random start from 0 to 24 keeps red flies from firing in step.
    obj->counter = plat::text::Rand() % kShooterInterval;
  } else {
    SetSprite(obj, "sprStatekMucha");
  }
  SetFrame(obj, obj->drawFlags == kFacingRight ? kFrameFacingRight : 0);
  ShipGrade grade = FlyGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  SetState(obj, kEnemyActive);
}

void OJCStatekOsa::Update() {
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  if (TakeHitsAndTurn(difficulty > 1 || IsShooter())) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void OJCStatekOsa::Patrol() {
  // Counted only in patrol ticks: a red fly fires at 25 and starts again from 0; turning ticks do
  // not count.
  ++obj->counter;
  PatrolStep(this, speed);
  if (!IsShooter() || obj->counter < interval) return;
  obj->counter = 0;
  bool right = obj->drawFlags == kFacingRight;
  Shot shot;
  shot.tag = "OJCPociskOsa";
  shot.sprite = "sprPociskDzialko";
  // Shots leave 23 pixels ahead facing right or 29 ahead facing left, 3 below the fly, at angle 0
  // or 180.
  shot.x = right ? obj->x + 23 : obj->x - 29;
  shot.y = obj->y + 3;
  shot.angle = right ? 0 : 180;
  shot.speed = kShotSpeed;
  Fire(shot);
}

void OJCStatekOsa::Turn() {
  // Facing left, the turn plays up to frame 10; facing right, it plays on through 11 to 19 until
  // AnimLoop returns true.
  bool done = obj->drawFlags == kFacingLeft ? AnimToward(obj, kFrameFacingRight, 1) : AnimLoop(obj, 1);
  if (done) EndTurn();
}

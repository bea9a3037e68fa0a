// OOCStatekUfo: the saucer. The level makes them in pairs, and one above every ground turret.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

void OOCStatekUfo::Start() {
  SetSprite(obj, "sprStatekUfo");
  fireCounter = 0;
  SetFrame(obj, obj->drawFlags == kFacingRight ? 10 : 0);
  difficulty = obj->state;
  ShipGrade grade = GunshipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  animDelay = grade.animDelay;
  SetState(obj, kEnemyActive);
}

void OOCStatekUfo::Update() {
  AnimLoop(obj, animDelay);
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning:
      FlipFacing(this);
      SetState(obj, kEnemyActive);
      break;
    case kEnemyDying: DyingStep(this); break;
  }
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void OOCStatekUfo::Patrol() {
  FireAheadEvery16(this, fireCounter, 13, 0);
  PatrolStep(this, speed);
}

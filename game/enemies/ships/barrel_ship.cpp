// OFCStatekLufa: the barrel ship.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

void OFCStatekLufa::Start() {
  SetSprite(obj, "sprStatekLufa");
  fireCounter = 0;
  SetFrame(obj, obj->drawFlags == kFacingLeft ? 17 : 0);
  difficulty = obj->state;
  ShipGrade grade = GunshipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  animDelay = grade.animDelay;
  SetState(obj, kEnemyActive);
}

void OFCStatekLufa::Update() {
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
}

void OFCStatekLufa::Patrol() {
  FireAheadEvery16(this, fireCounter, 15, 3);
  PatrolStep(this, speed);
  if (obj->drawFlags == kFacingRight) AnimPingPong(obj, 0, 5, animDelay);
  else AnimPingPong(obj, 17, 22, animDelay);
}

void OFCStatekLufa::Turn() {
  bool facingLeft = obj->drawFlags == kFacingLeft;
  if (!AnimToward(obj, facingLeft ? 6 : 16, animDelay)) return;
  FlipFacing(this);
  SetState(obj, kEnemyActive);
}

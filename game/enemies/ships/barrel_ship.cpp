// OFCStatekLufa: the barrel ship.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

void OFCStatekLufa::Start() { StartGunship("sprStatekLufa", 17, 0); }

void OFCStatekLufa::Update() {
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  DamageAndReentry();
}

void OFCStatekLufa::Patrol() {
  FireAheadEvery16(this, fireCounter, 15, 3);
  PatrolStep(this, speed);
  // Flight frames are 0 to 5 facing right and 17 to 22 facing left, played back and forth.
  if (obj->drawFlags == kFacingRight) AnimPingPong(obj, 0, 5, animDelay);
  else AnimPingPong(obj, 17, 22, animDelay);
}

void OFCStatekLufa::Turn() {
  bool facingLeft = obj->drawFlags == kFacingLeft;
  // The turn runs toward frame 6 from facing left or frame 16 from facing right, and TurnAround
  // follows once it arrives.
  if (AnimToward(obj, facingLeft ? 6 : 16, animDelay)) TurnAround(this);
}

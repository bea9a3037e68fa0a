// OOCStatekUfo: the saucer. The level makes them in pairs, and one above every ground turret.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

void OOCStatekUfo::Start() { StartGunship("sprStatekUfo", 0, 10); }

void OOCStatekUfo::Update() {
  AnimLoop(obj, animDelay);
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: TurnAround(this); break;
    case kEnemyDying: DyingStep(this); break;
  }
  DamageAndReentry();
}

void OOCStatekUfo::Patrol() {
  FireAheadEvery16(this, fireCounter, 13, 0);
  PatrolStep(this, speed);
}

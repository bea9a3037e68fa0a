// What the flies, the spike ship and the drill copter share: the damage step that turns them
// towards whoever shot, and the end of a turn.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"

bool TurningShip::TakeHitsAndTurn(bool eligible) {
  bool tookDamage = obj->hitState != 0 && energy > 0;
  if (TakeHits(*obj, energy)) return true;
  // A ship being destroyed does not turn: its death owns the state.
  TurnToShooter(this, tookDamage, eligible);
  return false;
}

void TurningShip::EndTurn() { TurnAround(this); }

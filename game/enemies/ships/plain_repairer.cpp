// OOCStatekNaprawiacz: the plain repairer, silent and without a claw.
#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "world/animation.h"

namespace {

// Frames: 0 rests facing left, 1..9 turn right, 10 rests facing right, 11..19 turn back.
constexpr int kFrameFacingRight = 10;

void CommonDeath(RepairerShip* self) { ShipDeath(self); }

}  // namespace

void OOCStatekNaprawiacz::Start() { StartRepairer("sprStatekNaprawiaczA2", kFrameFacingRight); }

void OOCStatekNaprawiacz::Update() {
  switch (obj->state) {
    case kEnemyActive: DashAndMove(nullptr); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  DamageAndReentry(&CommonDeath);
}

void OOCStatekNaprawiacz::Turn() {
  bool done = obj->drawFlags == kFacingLeft ? AnimToward(obj, kFrameFacingRight, animDelay) : AnimLoop(obj, animDelay);
  if (done) EndTurn();
}

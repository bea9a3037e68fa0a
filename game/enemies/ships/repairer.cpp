// OFCStatekNaprawiacz: the repairer, with its working claw and its mutter.
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "player/explosions.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr const char* kMutter = "naprawiacz_rand";
// Frames: 0..20 flight facing left, 21..39 the turn, 40..60 flight facing right.
constexpr int kLastFrameFacingLeft = 20;
constexpr int kFirstFrameFacingRight = 40;
constexpr int kLastFrame = 60;
constexpr int kRushToTurn = -3;  // frames a tick back to where the turn begins
constexpr int kRandomDebrisAngle = 9999;

void LoseTheClaw(RepairerShip* self) {
  SpawnDebris(self, "sprStatekNaprawiacz@", kRandomDebrisAngle, 0, 0);
  ShipDeath(self);
}

}  // namespace

void OFCStatekNaprawiacz::Start() {
  StartRepairer("sprStatekNaprawiacz", kFirstFrameFacingRight);
  obj->counter = plat::text::Rand() % 60;
}

void OFCStatekNaprawiacz::Update() {
  Mutter();
  switch (obj->state) {
    case kEnemyActive:
      DashAndMove(kMutter);
      if (obj->drawFlags == kFacingRight) AnimPingPong(obj, kFirstFrameFacingRight, kLastFrame, animDelay);
      else AnimPingPong(obj, 0, kLastFrameFacingLeft, animDelay);
      break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  DamageAndReentry(&LoseTheClaw);
}

// Now and then, at random, while it lives (the record's counter is the explosion's flag once it
// dies).
void OFCStatekNaprawiacz::Mutter() {
  if (obj->state == kEnemyDying) return;
  if (--obj->counter >= 0) return;
  PlaySound(kMutter);
  obj->counter = plat::text::Rand() % 90;
}

void OFCStatekNaprawiacz::Turn() {
  if (obj->drawFlags == kFacingLeft) {
    if (obj->frame < kLastFrameFacingLeft) AnimToward(obj, kLastFrameFacingLeft, kRushToTurn);
    else if (AnimToward(obj, kFirstFrameFacingRight, animDelay)) EndTurn();
  } else {
    if (obj->frame <= kFirstFrameFacingRight) {
      if (AnimToward(obj, kLastFrameFacingLeft, animDelay)) EndTurn();
    } else {
      AnimToward(obj, kFirstFrameFacingRight, kRushToTurn);
    }
  }
}

// OPCStatekKolec: the spike ship, throwing spears.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

// One looping sound for the whole kind: each spike ship restarts it every Update, and
// StopLoopWhenRemoved stops it when one is removed.
constexpr const char* kWhirr = "wiertolet2";
// Frames: 0..5 flight facing left, 6..15 the turn, 16..last flight facing right.
constexpr int kLastFrameFacingLeft = 5;
constexpr int kLastTurnFrame = 15;
constexpr int kFirstFrameFacingRight = 16;
constexpr int kSpearInterval = 33;
constexpr int kSpearSpeed = 5;
constexpr int kSpikeBurst = 50;

}  // namespace

void OPCStatekKolec::Start() {
  SetSprite(obj, "sprStatekKolec");
  SetFrame(obj, obj->drawFlags == kFacingRight ? kFirstFrameFacingRight : 0);
  // shooter is forced to 1, so IsShooter holds for every spike ship whatever the level line gave.
  shooter = 1;
  difficulty = obj->state;
  interval = kSpearInterval;
  // The random start staggers the first spear: the counter starts between 0 and 32, so the first
  // throw comes after 1 to 33 ticks of patrol.
  obj->counter = plat::text::Rand() % kSpearInterval;
  ShipGrade grade = SpikeShipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  SetState(obj, kEnemyActive);
}

void OPCStatekKolec::Update() {
  PlaySoundLoop(kWhirr);
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  // eligible is always true, so every hit that does not destroy the ship turns it toward whoever
  // shot.
  if (TakeHitsAndTurn(true)) {
    ShipDeath(this, kSpikeBurst);
    energy = 0;
  }
  ReentryRemoval(this);
  StopLoopWhenRemoved(this, kWhirr);
}

void OPCStatekKolec::Patrol() {
  // The counter advances only while patrolling, so a turn pauses the spear timing.
  ++obj->counter;
  PatrolStep(this, speed);
  // Facing left the frames cycle 0 to 5, snapping back to 0 on reaching 5; facing right they play
  // forward and restart at 16 when AnimForward reports the end.
  if (obj->drawFlags == kFacingLeft) {
    AnimToward(obj, kLastFrameFacingLeft, 1);
    if (obj->frame == kLastFrameFacingLeft) SetFrame(obj, 0);
  } else if (AnimForward(obj, 1)) {
    SetFrame(obj, kFirstFrameFacingRight);
  }
  if (obj->counter >= interval) ThrowSpear();
}

void OPCStatekKolec::ThrowSpear() {
  obj->counter = 0;
  PlaySound("strzal_cave");
  bool right = obj->drawFlags == kFacingRight;
  Shot spear;
  spear.tag = "OFCPociskDzialko";
  spear.sprite = "sprPociskDzida";
  spear.drawFlags = right ? 0 : 1;
  // The spear starts 20 ahead facing right but 26 ahead facing left: at x 100, at 120 or 74.
  spear.x = right ? obj->x + 20 : obj->x - 26;
  spear.y = obj->y;
  spear.angle = right ? 0 : 180;
  spear.speed = kSpearSpeed;
  Fire(spear);
}

void OPCStatekKolec::Turn() {
  bool facingLeft = obj->drawFlags == kFacingLeft;
  // Facing left the turn plays up to frame 15; facing right it plays back down to frame 5; EndTurn
  // then flips the facing and reactivates.
  if (AnimToward(obj, facingLeft ? kLastTurnFrame : kLastFrameFacingLeft, 1)) EndTurn();
}

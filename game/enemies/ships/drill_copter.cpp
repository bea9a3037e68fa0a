// OPCStatekWiertolet: the drill copter, hovering near the player.
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr const char* kDrone = "wiertolet";
// Frames: 0..8 flight facing left (9 starts the loop again), 9..18 the turn, 19..last flight
// facing right.
constexpr int kLoopEndFacingLeft = 9;
constexpr int kLastTurnFrame = 19;
constexpr int kTurnBackEnd = 10;
constexpr int kFirstFrameFacingRight = 19;
constexpr int kStartFrameFacingRight = 20;
constexpr int kShooterInterval = 25;
// It holds still when the player is this close across (exclusive) and this close along its path.
constexpr int kHoverNearY = 35;
constexpr int kHoverFarY = 50;
constexpr int kHoverReachX = 50;
constexpr int kDrillBurst = 50;

}  // namespace

void OPCStatekWiertolet::Start() {
  SetSprite(obj, "sprStatekWiertolet");
  SetFrame(obj, obj->drawFlags == kFacingRight ? kStartFrameFacingRight : 0);
  difficulty = obj->state;
  shooter = obj->counter;
  if (IsShooter()) {
    interval = kShooterInterval;
    obj->counter = plat::text::Rand() % kShooterInterval;
  }
  ShipGrade grade = SpikeShipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  SetState(obj, kEnemyActive);
}

void OPCStatekWiertolet::Update() {
  PlaySoundLoop(kDrone);
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: Turn(); break;
    case kEnemyDying: DyingStep(this); break;
  }
  if (TakeHitsAndTurn(difficulty > 1 || IsShooter())) {
    ShipDeath(this, kDrillBurst);
    energy = 0;
  }
  ReentryRemoval(this);
  StopLoopWhenRemoved(this, kDrone);
}

bool OPCStatekWiertolet::Hovers() const {
  const Obj* player = PlayerObj();
  if (player == nullptr) return false;
  int across = std::abs(player->y - obj->y);
  return across > kHoverNearY && across < kHoverFarY && std::abs(player->x - obj->x) < kHoverReachX;
}

void OPCStatekWiertolet::Patrol() {
  ++obj->counter;
  if (Hovers()) {
    if (PlayerBehind(*obj, *PlayerObj())) SetState(obj, kEnemyTurning);
    PatrolCheck(this);
  } else {
    PatrolStep(this, speed);
  }
  if (obj->drawFlags == kFacingLeft) {
    AnimToward(obj, kLoopEndFacingLeft, 1);
    if (obj->frame == kLoopEndFacingLeft) SetFrame(obj, 0);
  } else if (AnimForward(obj, 1)) {
    SetFrame(obj, kFirstFrameFacingRight);
  }
  // The shooting variant counts its shots but has nothing to fire.
  if (IsShooter() && obj->counter >= interval) obj->counter = 0;
}

void OPCStatekWiertolet::Turn() {
  bool facingLeft = obj->drawFlags == kFacingLeft;
  if (AnimToward(obj, facingLeft ? kLastTurnFrame : kTurnBackEnd, 1)) EndTurn();
}

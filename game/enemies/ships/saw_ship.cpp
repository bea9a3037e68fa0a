// OFCStatekPila: the saw ship, lunging across its path at a player close by.
#include <cmath>
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr const char* kWhine = "pila";
constexpr int kHorizontal = 0;  // patrols along x, lunges along y
constexpr int kTicksBeforeFirstLunge = 35;

constexpr int kNoLunge = 0;
// Lunge directions: across a horizontal patrol 1 is down and 2 up, across a vertical one 1 is left
// and 2 right.
constexpr int kLungeDownOrLeft = 1;
constexpr int kLungeUpOrRight = 2;
constexpr int kLungeOut = 0;
constexpr int kLungeBack = 1;

// A horizontal patroller lunges when the player is this close (exclusive) across and along.
constexpr int kVerticalLungeReachY = 50;
constexpr int kVerticalLungeReachX = 30;
constexpr int kVerticalLungeDepth = 40;
constexpr float kVerticalLungeSpeedUp = 1.09f;
// An upward lunge also turns back when the player is this near the top of the screen.
constexpr int kPlayerNearTop = 15;
// A vertical patroller lunges when the player is this close across and along.
constexpr int kSideLungeReachY = 30;
constexpr int kSideLungeReachX = 70;
constexpr int kSideLungeDepth = 20;
constexpr float kSideLungeSlowDown = 0.7f;
constexpr float kLungeReturnSlowDown = 0.98f;

// The vertical patrol's limits.
constexpr int kVerticalPatrolTop = 65;
constexpr int kVerticalPatrolBottom = 150;

int MovedBy(int position, float step) { return static_cast<int>(std::trunc(static_cast<float>(position) + step)); }

}  // namespace

void OFCStatekPila::Start() {
  energy = 4;
  speed = 2;
  difficulty = obj->state;
  axis = obj->counter;
  obj->counter = 0;
  lungeDir = kNoLunge;
  lungePhase = kLungeOut;
  startY = 0;
  lungeSpeed = 0;
  cooldown = kTicksBeforeFirstLunge;
  ShipGrade grade = SawShipGradeOf(difficulty);
  speed = grade.speed;
  energy = grade.energy;
  SetSprite(obj, "sprStatekPila");
  SetState(obj, kEnemyActive);
}

void OFCStatekPila::Update() {
  PlaySoundLoop(kWhine);
  switch (obj->state) {
    case kEnemyActive: Active(); break;
    case kEnemyTurning: TurnAround(this); break;
    case kEnemyDying: DyingStep(this, WreckFall::Dropping); break;
  }
  if (TakeHits(*obj, energy)) {
    SpawnDebris(this, "sprStatekPila@", 179, -19, -20);
    ShipDeath(this);
    energy = 0;
  }
  ReentryRemoval(this);
  StopLoopWhenRemoved(this, kWhine);
}

void OFCStatekPila::Active() {
  if (cooldown >= 1) --cooldown;
  else if (lungeDir == kNoLunge) TriggerLunge();
  if (lungeDir != kNoLunge) {
    if (axis == kHorizontal) LungeAcross();
    else LungeAlong();
  }
  if (axis == kHorizontal) PatrolStep(this, speed);
  else VerticalPatrolStep(this, speed, kVerticalPatrolTop, kVerticalPatrolBottom);
  AnimLoop(obj, 1);
}

void OFCStatekPila::TriggerLunge() {
  const Obj* player = PlayerObj();
  if (player == nullptr) return;
  int across = std::abs(obj->y - player->y);
  int along = std::abs(obj->x - player->x);
  if (axis == kHorizontal) {
    if (across >= kVerticalLungeReachY || along >= kVerticalLungeReachX) return;
    lungeDir = player->y < obj->y ? kLungeUpOrRight : kLungeDownOrLeft;
    startY = obj->y;
    lungeSpeed = static_cast<float>(speed / 2);
  } else {
    if (across >= kSideLungeReachY || along >= kSideLungeReachX) return;
    lungeDir = player->x >= obj->x ? kLungeUpOrRight : kLungeDownOrLeft;
    startX = obj->x;
    lungeSpeed = static_cast<float>(speed * 4);
  }
  lungePhase = kLungeOut;
}

// Down or up from a horizontal patrol: speeding up on the way out, slowing on the way back.
void OFCStatekPila::LungeAcross() {
  float sign = lungeDir == kLungeDownOrLeft ? 1.0f : -1.0f;
  if (lungePhase == kLungeOut) {
    lungeSpeed *= kVerticalLungeSpeedUp;
    obj->y = MovedBy(obj->y, sign * lungeSpeed);
    const Obj* player = PlayerObj();
    bool deepEnough = lungeDir == kLungeDownOrLeft
                          ? obj->y > startY + kVerticalLungeDepth
                          : obj->y < startY - kVerticalLungeDepth || (player != nullptr && player->y < kPlayerNearTop);
    if (deepEnough) lungePhase = kLungeBack;
    return;
  }
  LungeBack(obj->y, startY, sign);
}

// Left or right from a vertical patrol: a fast jab that slows on the way out and back.
void OFCStatekPila::LungeAlong() {
  float sign = lungeDir == kLungeUpOrRight ? 1.0f : -1.0f;
  if (lungePhase == kLungeOut) {
    lungeSpeed = std::max(lungeSpeed * kSideLungeSlowDown, static_cast<float>(speed));
    obj->x = MovedBy(obj->x, sign * lungeSpeed);
    bool deepEnough = lungeDir == kLungeUpOrRight ? obj->x > startX + kSideLungeDepth : obj->x < startX - kSideLungeDepth;
    if (deepEnough) lungePhase = kLungeBack;
    return;
  }
  LungeBack(obj->x, startX, sign);
}

// The way back to where the lunge began, slowing by 2 % a tick but never below the patrol speed.
void OFCStatekPila::LungeBack(int32_t& position, int32_t start, float outward) {
  lungeSpeed = std::max(lungeSpeed * kLungeReturnSlowDown, static_cast<float>(speed));
  position = MovedBy(position, -outward * lungeSpeed);
  bool home = outward > 0 ? position < start : position > start;
  if (home) {
    position = start;
    lungeDir = kNoLunge;
  }
}

// OFCStatekSmierdziel: the stinker, materialising bombs under itself and charging once hit.
#include <algorithm>

#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/ships/patrol_ships.h"
#include "enemies/ships/ship_rules.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/object_ops.h"

namespace {

// Frames: 0..19 flight (ping-pong), 9 where a bomb run begins, 20..31 the hatch opening (the bomb
// falls while 31 shows), then closing to the last frame.
constexpr int kLastFlightFrame = 19;
constexpr int kFlightDelay = 2;
constexpr int kHatchStart = 9;
constexpr int kBombFrame = 31;
constexpr int kTicksBetweenBombRuns = 30;
// The materialising bomb is released while it shows this frame, and plays 3 frames a tick.
constexpr int kReleaseFrame = 12;
constexpr int kMaterialiseStep = -3;
constexpr int kMaterialiseBelow = 12;
constexpr int kBombBelow = 18;
constexpr int kStateBombing = 3;
constexpr int kStateCharging = 4;

}  // namespace

void OFCStatekSmierdziel::Start() {
  energy = 15;
  speed = 2;
  timer = 0;
  difficulty = obj->state;
  SetState(obj, kEnemyActive);
  SetSprite(obj, "sprStatekSmierdziel");
  targetX = 0;
}

void OFCStatekSmierdziel::Update() {
  switch (obj->state) {
    case kEnemyActive: Patrol(); break;
    case kEnemyTurning: TurnAround(this); break;
    case kStateBombing: Bomb(); break;
    case kStateCharging: Charge(); break;
    case kEnemyDying:
      if (DyingStep(this)) DropMaterialisation();
      break;
  }
  // Every hit marks it: it charges at the next chance, and again after each bomb run it was hit in.
  if (obj->hitState != 0 && energy > 0) obj->flags |= kObjWasHit;
  if (TakeHits(*obj, energy)) {
    ShipDeath(this);
    energy = 0;
  }
  if (ReentryRemoval(this)) DropMaterialisation();
}

void OFCStatekSmierdziel::Patrol() {
  ++timer;
  if (obj->hitState != 0 || (obj->flags & kObjWasHit) != 0) {
    SetState(obj, kStateCharging);
  } else if (timer > kTicksBetweenBombRuns) {
    if (AnimToward(obj, kHatchStart, -2)) BeginBombRun();
  } else {
    PatrolStep(this, speed);
    AnimPingPong(obj, 0, kLastFlightFrame, kFlightDelay);
  }
}

void OFCStatekSmierdziel::BeginBombRun() {
  int index = CreateObj(kActionPlane, obj->x, obj->y + kMaterialiseBelow, "sprSmierdzMaterjalizacja", 0, 0);
  link = index >= 0 ? reinterpret_cast<intptr_t>(&theWorld->current->objs[index]) : 0;
  SetState(obj, kStateBombing);
  timer = 0;
}

void OFCStatekSmierdziel::Bomb() {
  Obj* bomb = Materialisation();
  // Without a bomb (the location was full) the hatch just opens and closes.
  if (obj->frame != kBombFrame || bomb == nullptr) {
    if (AnimForward(obj, 1)) {
      SetState(obj, kEnemyActive);
      SetFrame(obj, kHatchStart);
    }
    return;
  }
  if (bomb->frame == kReleaseFrame) {
    Shot drop;
    drop.tag = "OFCPociskSmierdziel";
    drop.x = obj->x;
    drop.y = obj->y + kBombBelow;
    drop.angle = 270;
    Fire(drop);
    obj->y += 1;
  }
  if (AnimForward(bomb, kMaterialiseStep)) {
    DropMaterialisation();
    AnimForward(obj, 1);
    obj->y -= 3;
  }
}

void OFCStatekSmierdziel::Charge() {
  if (targetX == 0) {
    const Obj* player = PlayerObj();
    targetX = std::clamp(player != nullptr ? player->x : obj->x, kPatrolLeftLimit, kPatrolRightLimit);
    obj->drawFlags = obj->x < targetX ? kFacingRight : kFacingLeft;
  }
  bool right = obj->drawFlags == kFacingRight;
  obj->x += right ? 2 * speed : -2 * speed;
  uintptr_t ahead = MapTagAt(right ? obj->x + kPatrolLookAhead : obj->x - kPatrolLookAhead, obj->y);
  bool shortOfTarget = right ? obj->x <= targetX : obj->x >= targetX;
  if (FreeForMovement(ahead) && shortOfTarget) {
    AnimPingPong(obj, 0, kLastFlightFrame, kFlightDelay);
    return;
  }
  if (!AnimToward(obj, kHatchStart, -3)) return;
  BeginBombRun();
  targetX = 0;
  obj->flags &= static_cast<uint16_t>(~kObjWasHit);
  AnimPingPong(obj, 0, kLastFlightFrame, kFlightDelay);
}

void OFCStatekSmierdziel::DropMaterialisation() {
  if (Obj* bomb = Materialisation()) KillObj(bomb);
  link = 0;
}

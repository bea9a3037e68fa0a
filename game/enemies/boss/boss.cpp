// OFCBoss: the fight and the fall. What follows the fall (the ship beamed away, the curtain,
// the banner, the level's end) is in boss_exit.cpp.
#include "enemies/boss/boss.h"

#include <cmath>
#include <cstdint>

#include "enemies/boss/boss_cannon.h"
#include "enemies/enemy_rules.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/geometry.h"
#include "world/location.h"
#include "world/object_ops.h"

namespace {

constexpr int kCentreX = 160;
constexpr int kCentreY = 100;
constexpr double kFlattening = 0.7;
constexpr double kDegree = 0.017543859649122806;  // 1/57, the game's degrees to radians
constexpr int kFullCircle = 360;
constexpr int kMouthPause = 35;
constexpr int kMouthDelay = 1;
constexpr int kDeathShake = 10;
constexpr int kFloorProbe = 16;
constexpr int kGoneX = -1000;
constexpr int kGoneY = -1000;

}  // namespace

BossPlace PlaceOnCircle(int radius, int phase) {
  double angle = phase * kDegree;
  return {static_cast<int>(kCentreX + radius * std::sin(angle)),
          static_cast<int>(kCentreY + kFlattening * radius * std::cos(angle))};
}

void OFCBoss::Start() {
  energy = kBossEnergy;
  speed = kBossSpeed;
  radius = kBossRadius;
  phase = obj->counter;
  theWorld->current->freeScroll = 1;
  fireCounter = 0;
  SetSprite(obj, "sprBoss");
  obj->value = 0;
  SetState(obj, kBossFighting);
  // After the body in the plane, so that the cannon is drawn over it.
  SetLinked(CreateObjAfter(kActionPlane, obj->x, obj->y, "sprBossDzialko", 0, 0, obj));
  mouthState = 0;
  mouthTimer = 0;
  curtainDone = 0;
}

void OFCBoss::Update() {
  ++mouthTimer;
  switch (obj->state) {
    case kBossFighting: Fight(); break;
    case kBossFalling: Fall(); break;
    case kBossWaiting: WaitForShip(); break;
    case kBossBeaming: TakeShipAway(); break;
    case kBossEnding: EndLevel(); break;
    default: break;
  }
  AnimateMouth();
  TakeHits();
}

void OFCBoss::Fight() {
  Obj* cannon = Linked();
  const Obj* player = PlayerObj();
  ++fireCounter;
  if (cannon != nullptr && player != nullptr) {
    int angle = AngleOf(cannon->x, cannon->y, player->x, player->y);
    int direction = CannonDirection(angle);
    TurnCannon(*cannon, direction);
    if (fireCounter > kCannonReload && InFiringArc(phase) && cannon->frame == direction / 10) {
      fireCounter = 0;
      FireCannon(*obj, *cannon, angle);
    }
  }
  Circle();
}

void OFCBoss::Circle() {
  phase += speed;
  BossPlace place = PlaceOnCircle(radius, phase);
  obj->x = place.x;
  obj->y = place.y;
  if (Obj* cannon = Linked(); cannon != nullptr) {
    cannon->x = place.x;
    cannon->y = place.y;
  }
  if (phase >= kFullCircle) phase = 0;
}

void OFCBoss::Fall() {
  if (obj->counter != 0) {
    SpawnExplosion("sprWybuchBig", obj->x - 10, obj->y + 20);
    SpawnExplosion("sprWybuchBig", obj->x + 5, obj->y - 20);
    RemoveLinked();
    theWorld->shake = 0;
    obj->x = kGoneX;
    obj->y = kGoneY;
    SetState(obj, kBossWaiting);
    obj->value = 0;
    return;
  }
  // Its own body below its centre is no floor.
  uintptr_t below = MapTagAt(obj->x, obj->y + kFloorProbe);
  if (below != 0 && below != reinterpret_cast<uintptr_t>(obj)) return;
  ++obj->y;
  if (Obj* cannon = Linked(); cannon != nullptr) ++cannon->y;
}

void OFCBoss::AnimateMouth() {
  if (mouthTimer > kMouthPause && mouthState == 0) mouthState = 1;
  switch (mouthState) {
    case 1:
      if (AnimForward(obj, kMouthDelay)) mouthState = 2;
      return;
    case 2:
      if (!AnimBack(obj, kMouthDelay)) return;
      mouthState = 0;
      mouthTimer = 0;
      return;
    default: return;
  }
}

void OFCBoss::TakeHits() {
  if (obj->hitState == 0 || energy <= 0) return;
  energy -= obj->hitState > kBossHitCap ? kBossHitCap : obj->hitState;
  obj->hitState = 0;
  if (energy == kBossTiredEnergy) speed = 2 * speed / 3;
  if (energy < 1) BlowUp();
}

void OFCBoss::BlowUp() {
  DeathBurst(this, 10, &obj->counter, true);
  RaiseOverBody(theWorld->current->aobjs[theWorld->lastAObj]);
  SetState(obj, kBossFalling);
  theWorld->shake = kDeathShake;
  energy = 0;
}

// The burst's explosion is made at the head of the plane, under the body, which is large enough
// to hide it: it moves to just after the cannon (or the body), so that it is drawn over both.
void OFCBoss::RaiseOverBody(AObj* explosion) {
  if (explosion == nullptr || explosion->obj == nullptr) return;
  Location& here = *theWorld->current;
  const Obj* top = Linked() != nullptr ? Linked() : obj;
  int raised = AddObjBack(here, top->index, kActionPlane);
  if (raised < 0) return;
  int lowered = explosion->obj->index;
  CopyObjWithoutLinks(here.objs[raised], *explosion->obj);
  RemoveObj(here, lowered, kActionPlane);
  explosion->obj = &here.objs[raised];
}

void OFCBoss::SetLinked(int objIndex) {
  link = objIndex >= 0 ? reinterpret_cast<intptr_t>(&theWorld->current->objs[objIndex]) : 0;
}

void OFCBoss::RemoveLinked() {
  if (Obj* linked = Linked(); linked != nullptr) KillObj(linked);
  link = 0;
}

// OJCDzialkoPlujka: the spitting plant.
#include <algorithm>

#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr int kSpitting = 2;
constexpr int kDying = 3;
constexpr int kDead = 4;
constexpr int kPlacing = 5;
constexpr int kHidden = -100;  // off screen until it has found its floor or wall
constexpr int kMouthOpen = 10;  // frames 0..10 spit, 10..19 sway
constexpr int kLastSway = 19;
constexpr int kSpitSpeed = 4;
constexpr int kScanDx = 6;
constexpr int kRowDy = 20;

struct PlantGrade {
  int energy;
  int wait;
  int animDelay;
};

// The plant's own grades by S.
PlantGrade GradeOf(int difficulty) {
  if (difficulty < 3) return {3, 14 + plat::text::Rand() % 5, 0};
  if (difficulty <= 4) return {4, 8, 0};
  if (difficulty <= 6) return {4, 8, -2};
  return {5, 7, -2};
}

}  // namespace

void OJCDzialkoPlujka::Start() {
  SetSprite(obj, "sprDzialkoPlujka");
  variant = obj->counter;
  if (OnWall()) {
    obj->x = kHidden;
    SetSprite(obj, "sprDzialkoPlujkaLeft");
  } else {
    obj->y = kHidden;
  }
  difficulty = obj->state;
  obj->value = 0;
  SetState(obj, kPlacing);
  PlantGrade grade = GradeOf(difficulty);
  energy = grade.energy;
  wait = grade.wait;
  animDelay = grade.animDelay;
  obj->counter = plat::text::Rand() % (wait + 1);
  SetFrame(obj, kMouthOpen + plat::text::Rand() % 9);
}

void OJCDzialkoPlujka::Update() {
  switch (obj->state) {
    case kPlacing: Place(); break;
    case kEnemyActive: Idle(); break;
    case kSpitting: Spit(); break;
    case kDying: Wilt(); break;
    case kDead: AnimForward(obj, 2); break;
  }
  // Only an open mouth can be hurt.
  if (TakeHitsWhen(*obj, energy, obj->state == kSpitting)) {
    SetState(obj, kDying);
    PlaySound("plujka_death");
    obj->counter = obj->frame > 9 ? 0 : 1;  // 0 wilts forwards, 1 backwards
    energy = 0;
  }
}

// A floor plant takes the lower of the floors found beside its root; a wall plant goes 2 pixels
// into the wall found along the row 20 above it, or deeper where the row 20 below goes on.
void OJCDzialkoPlujka::Place() {
  if (!OnWall()) {
    obj->y = std::max(FloorBelow(obj->x - kScanDx), FloorBelow(obj->x + kScanDx));
  } else {
    bool left = obj->drawFlags == kFacingLeft;
    int step = left ? -2 : 2;
    int upper = WallAlong(left ? 100 : 220, step, obj->y - kRowDy);
    int lower = WallAlong(upper, step, obj->y + kRowDy);
    obj->x = std::min(upper + step, lower + step);
  }
  SetState(obj, kEnemyActive);
}

void OJCDzialkoPlujka::Idle() {
  obj->counter += 1;
  if (obj->counter > wait && obj->frame == kLastSway) {
    SetFrame(obj, 0);
    SetState(obj, kSpitting);
    obj->counter = 0;
    obj->value = 0;
    return;
  }
  AnimPingPong(obj, kMouthOpen, kLastSway, animDelay);
}

void OJCDzialkoPlujka::Spit() {
  if (AnimToward(obj, kMouthOpen, animDelay)) SetState(obj, kEnemyActive);
  if (obj->frame <= 8 || obj->value != 0) return;
  Shot shot;
  shot.tag = "OJCPociskPlujka";
  shot.sprite = "sprPociskDzialko";  // the spit picks its own picture
  shot.speed = kSpitSpeed;
  shot.x = obj->x;
  shot.y = obj->y;
  if (!OnWall()) {
    shot.y -= 20;
    shot.angle = 90;
  } else if (obj->drawFlags == kFacingLeft) {
    shot.x += 25;
    shot.angle = 0;
  } else {
    // Mirrored on a right wall the mouth is on the left.
    shot.x -= 20;
    shot.angle = 180;
  }
  Fire(shot);
  obj->value = 1;
}

void OJCDzialkoPlujka::Wilt() {
  bool done = obj->counter == 0 ? AnimForward(obj, 3) : AnimBack(obj, 3);
  if (!done) return;
  SetState(obj, kDead);
  SetSprite(obj, OnWall() ? "sprDzialkoPlujkaLeft@" : "sprDzialkoPlujka@");
  SetFrame(obj, 0);
}

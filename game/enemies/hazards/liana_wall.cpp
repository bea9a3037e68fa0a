// OJCLiana: one segment of the liana wall.
#include "enemies/enemy_rules.h"
#include "enemies/hazards/hazards.h"
#include "enemies/patrol.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/object_ops.h"

namespace {

constexpr int kFullStrength = 70;
constexpr int kGrownStrength = 99;    // it grows back by one a tick up to 100
constexpr int kCutPerHit = 15;
constexpr int kOpen = 2;              // state: cut through
constexpr int kOpenTicks = 51;
constexpr int kRegrownStrength = 11;  // after standing open
constexpr int kRecheckAfter = 15;     // ticks between looks at the strength

// The segment's frames: 0 grown, 3 and 5 cut into, 6 cut through; a segment facing right starts
// on its last frame.
constexpr int kFrameGrown = 0;
constexpr int kFrameCut = 3;
constexpr int kFrameCutDeep = 5;
constexpr int kFrameOpen = 6;
constexpr int kFrameFacingRight = 10;

// The lowest segment brings the dark foliage behind the wall and the leaves over its ends.
constexpr int kLowestSegmentY = 200;
constexpr int kBackdropPlane = 1;

bool IsCutFrame(int frame) { return frame == kFrameCut || frame == kFrameCutDeep || frame == kFrameOpen; }

// The frame the vines head for at this strength. Grown back to 50 a wall that was cut closes
// again; one never cut keeps the look it was given.
int TargetFrame(int strength, int previous) {
  if (strength < 10) return kFrameOpen;
  if (strength < 30) return kFrameCutDeep;
  if (strength < 50) return kFrameCut;
  return IsCutFrame(previous) ? kFrameGrown : previous;
}

}  // namespace

void OJCLiana::Start() {
  strength = kFullStrength;
  int x = obj->x, y = obj->y;
  if (y >= kLowestSegmentY) {
    CreateObj(kBackdropPlane, x - 5, -10, "sprScianaLianaTlo", 0, 0);
    CreateObj(kMarkerPlane, x - 5, -10, "sprScianaLianaNad", 0, 0);
    CreateObj(kMarkerPlane, x - 5, 205, "sprScianaLianaNad2", 0, 0);
  }
  CreateObj(kActionPlane, x, y, "sprScianaLianaGuz", plat::text::Rand() % 2, 0);
  obj->flags |= kObjWasHit;
  SetSprite(obj, "sprScianaLiana");
  SetFrame(obj, obj->drawFlags == kFacingRight ? kFrameFacingRight : kFrameGrown);
  SetState(obj, kEnemyActive);
  obj->counter = 0;
}

void OJCLiana::Update() {
  TakeCuts();
  switch (obj->state) {
    case kEnemyActive: Growing(); break;
    case kOpen: StandOpen(); break;
  }
  ReentryRemoval(this);
}

// Every point of damage cuts 15 from the vines.
void OJCLiana::TakeCuts() {
  lastStrength = strength;
  if (obj->hitState == 0 || strength <= 0) return;
  strength -= kCutPerHit * obj->hitState;
  obj->hitState = 0;
  if (strength < 0) strength = 0;
}

void OJCLiana::StandOpen() {
  if (++obj->counter < kOpenTicks) return;
  obj->counter = 0;
  SetState(obj, kEnemyActive);
  strength = kRegrownStrength;
  recheck = 1;
}

// The record's value is the frame the vines head for.
void OJCLiana::Growing() {
  ++obj->counter;
  if (strength < lastStrength || recheck == 1) {
    obj->value = TargetFrame(strength, obj->value);
    obj->counter = 0;
    recheck = 0;
  }
  switch (obj->value) {
    case kFrameOpen:
      if (AnimToward(obj, kFrameOpen, 1)) {
        SetState(obj, kOpen);
        obj->counter = 0;
      }
      break;
    case kFrameCutDeep:
    case kFrameCut:
    case kFrameGrown: AnimToward(obj, obj->value, 1); break;
  }
  if (obj->counter > kRecheckAfter) recheck = 1;
  if (strength <= kGrownStrength) ++strength;
}

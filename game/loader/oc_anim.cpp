/*
 * Registers OCAnim under its tag so the loader can make it by name; each Update steps the record's
 * frames in the way its state selects, with the record's counter as the delay, and does nothing
 * without a record.
 */
#include "loader/oc_anim.h"

#include "world/animation.h"
#include "world/behaviour_classes.h"

namespace {

constexpr int kLoopForward = 0;
constexpr int kLoopBackward = 1;
constexpr int kLoopForwardToo = 2;
constexpr int kPingPong = 3;

AObj* MakeAnim() { return NewBehaviour<OCAnim>(); }

}  // namespace

void OCAnim::Update() {
  if (obj == nullptr) return;
  int delay = obj->counter;
  switch (obj->state) {
    case kLoopForward:
    case kLoopForwardToo: AnimLoop(obj, delay); break;
    case kLoopBackward: AnimBackLoop(obj, delay); break;
    case kPingPong: AnimPingPongFull(obj, delay); break;
    default: break;
  }
}

void RegisterAnimClass() { RegisterBehaviourClass(kAnimClassTag, &MakeAnim); }

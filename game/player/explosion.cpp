// OCWybuch: an explosion played once, or a smoke puff that waits on its last frame to be reused.
#include "player/explosions.h"
#include "player/player_spawn.h"
#include "world/animation.h"

namespace {

constexpr double kNotifyShare = 0.4;

int FrameCount(const Obj& obj) { return LastFrame(obj) + 1; }

}  // namespace

void OCWybuch::Start() {
  MarkScreenBound(obj);
  followMark = 0;
  if (obj->state == 1) SetKind(obj, kKindShaded);
  obj->state = 0;
}

void OCWybuch::Attach(Obj* target, int32_t* cell) {
  followMark = 1;
  followed = target;
  notifyCell = cell;
}

void OCWybuch::Release() {
  followMark = 0;
  followed = nullptr;
  notifyCell = nullptr;
  if (alive != 0 && obj != nullptr) obj->value = 0;
}

void OCWybuch::Update() {
  if (RemovedOnReturn(this)) return;
  bool atLast = AnimForward(obj, 0);
  if (atLast && obj->value != 1) {
    // A one-frame sprite ends before its 40 % mark: whoever waits must still hear of it.
    if (followMark != 0 && notifyCell != nullptr) *notifyCell = 1;
    RemoveSelf(this);
    return;
  }
  if (followMark == 0) return;
  if (obj->frame >= kNotifyShare * FrameCount(*obj)) {
    if (notifyCell != nullptr) *notifyCell = 1;
    if (obj->value != 1) followMark = 0;
  }
  if (followMark != 0 && obj->value != 1 && followed != nullptr) {
    obj->x = followed->x;
    obj->y = followed->y;
  }
}

OCWybuch* SpawnExplosion(const char* sprite, int x, int y) {
  return SpawnChild<OCWybuch>("OCWybuch", Child(kActionPlane, x, y, sprite));
}

/*
 * Frame animators for an Obj. Each call is one tick: it moves obj.frame through Step by the delay
 * rule and returns true on the tick the animation is done. At that point Arrive has set the end
 * frame and zeroed animTick. HeldOut finds an end frame that has stood its full time. The loops
 * then wrap, and AnimPingPong flips the running-back bit in animFlags.
 */
#include "world/animation.h"

#include "pendra/sprite.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"

namespace {

constexpr uint16_t kRunningBack = 0x0001;

const Sprite* LoadedSprite(const Obj& obj) {
  if (theWorld == nullptr || obj.sprite < 0 || obj.sprite >= kSpriteIds) return nullptr;
  return theWorld->sprites[obj.sprite];
}

// One animation step by `direction` frames; true when the frame moved.
bool Step(Obj& obj, int delay, int direction) {
  // A negative delay moves |delay| frames on every call and leaves animTick alone; delay -2 from
  // frame 1 gives frame 3.
  if (delay < 0) {
    obj.frame += direction * -delay;
    return true;
  }
  // With delay 2, animTick counts 0, 1, 2 and the frame changes on the next call, so each frame
  // stands three calls.
  if (obj.animTick >= delay) {
    obj.frame += direction;
    obj.animTick = 0;
    return true;
  }
  ++obj.animTick;
  return false;
}

// The frame has stood its full time at `frame`: the next step would leave it.
bool HeldOut(const Obj& obj, int frame, int delay) { return obj.frame == frame && obj.animTick == delay; }

bool Arrive(Obj& obj, int frame) {
  obj.frame = frame;
  obj.animTick = 0;
  return true;
}

}  // namespace

// No world, a sprite id out of range, an unloaded sprite or a sprite without frames all give 0.
int LastFrame(const Obj& obj) {
  const Sprite* sprite = LoadedSprite(obj);
  if (sprite == nullptr || sprite->frame_count() < 1) return 0;
  return sprite->frame_count() - 1;
}

bool AnimForward(Obj* obj, int delay) {
  if (obj == nullptr) return false;
  int last = LastFrame(*obj);
  // Example: delay 1, last 3. Frame 3 stands with animTick 0 and then 1; the next call sees
  // HeldOut and returns true, still on frame 3.
  if (HeldOut(*obj, last, delay)) return Arrive(*obj, last);
  Step(*obj, delay, +1);
  if (obj->frame > last) return Arrive(*obj, last);
  return false;
}

bool AnimLoop(Obj* obj, int delay) {
  if (obj == nullptr) return false;
  int last = LastFrame(*obj);
  if (HeldOut(*obj, last, delay)) return Arrive(*obj, 0);
  Step(*obj, delay, +1);
  if (obj->frame > last) return Arrive(*obj, 0);
  return false;
}

bool AnimBack(Obj* obj, int delay) {
  if (obj == nullptr) return false;
  if (HeldOut(*obj, 0, delay)) return Arrive(*obj, 0);
  Step(*obj, delay, -1);
  if (obj->frame < 0) return Arrive(*obj, 0);
  return false;
}

bool AnimBackLoop(Obj* obj, int delay) {
  if (obj == nullptr) return false;
  int last = LastFrame(*obj);
  if (HeldOut(*obj, 0, delay)) return Arrive(*obj, last);
  Step(*obj, delay, -1);
  if (obj->frame < 0) return Arrive(*obj, last);
  return false;
}

bool AnimToward(Obj* obj, int target, int delay) {
  if (obj == nullptr) return false;
  int last = LastFrame(*obj);
  if (target < 0 || target > last) target = 0;
  // A frame already on the target is done at once, and an out-of-range target counts as 0. So with
  // delay >= 1, a target frame reached by a step is reported on the next call.
  if (obj->frame == target) return Arrive(*obj, target);
  int direction = obj->frame < target ? +1 : -1;
  Step(*obj, delay, direction);
  bool passed = direction > 0 ? obj->frame > target : obj->frame < target;
  bool outside = obj->frame < 0 || obj->frame > last;
  bool reached = delay < 0 && obj->frame == target;
  if (passed || outside || reached || HeldOut(*obj, target, delay)) return Arrive(*obj, target);
  return false;
}

bool AnimPingPong(Obj* obj, int low, int high, int delay) {
  if (obj == nullptr) return false;
  int last = LastFrame(*obj);
  if (high < 0 || high > last) high = last;
  if (low < 0 || low > last) low = 0;
  // The direction is kept in animFlags between calls; reaching or passing the current end flips it
  // and returns true with the frame clamped to that end.
  bool back = (obj->animFlags & kRunningBack) != 0;
  Step(*obj, delay, back ? -1 : +1);
  int end = back ? low : high;
  bool reached = back ? obj->frame <= low : obj->frame >= high;
  if (!reached) return false;
  obj->animFlags ^= kRunningBack;
  return Arrive(*obj, end);
}

bool AnimPingPongFull(Obj* obj, int delay) { return AnimPingPong(obj, 0, LastFrame(*obj), delay); }

void SetFrame(Obj* obj, int frame) {
  if (obj == nullptr) return;
  // Without a loaded sprite any frame is taken; otherwise a frame outside 0..last leaves the frame
  // as it was.
  if (LoadedSprite(*obj) == nullptr || (frame >= 0 && frame <= LastFrame(*obj))) obj->frame = frame;
}

void SetSprite(Obj* obj, const char* name) {
  if (obj != nullptr) obj->sprite = SpriteId(name);
}

void SetState(Obj* obj, int value) {
  if (obj != nullptr) obj->state = value;
}

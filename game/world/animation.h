#pragma once
// Frame animation of an Obj over its sprite's frames 0..last (last = frame count - 1; a sprite
// that is not loaded counts as one frame). A delay d >= 0 holds each frame for d + 1 ticks,
// counted in animTick; a negative delay moves |d| frames every tick. An animation is done once its
// end frame has stood its full time (or a step passed the end): the loops then wrap, the others
// hold the end frame.
#include "world/aobj.h"
#include "world/obj.h"

// The last frame of the Obj's sprite.
int LastFrame(const Obj& obj);

bool AnimForward(Obj* obj, int delay);
bool AnimLoop(Obj* obj, int delay);
bool AnimBack(Obj* obj, int delay);
bool AnimBackLoop(Obj* obj, int delay);
bool AnimToward(Obj* obj, int target, int delay);
bool AnimPingPong(Obj* obj, int low, int high, int delay);
bool AnimPingPongFull(Obj* obj, int delay);

void SetFrame(Obj* obj, int frame);
void SetSprite(Obj* obj, const char* name);
void SetState(Obj* obj, int value);

// The same on a behaviour's own Obj.
inline bool AnimForward(AObj* b, int delay) { return AnimForward(b->obj, delay); }
inline bool AnimLoop(AObj* b, int delay) { return AnimLoop(b->obj, delay); }
inline bool AnimBack(AObj* b, int delay) { return AnimBack(b->obj, delay); }
inline bool AnimBackLoop(AObj* b, int delay) { return AnimBackLoop(b->obj, delay); }
inline bool AnimToward(AObj* b, int target, int delay) { return AnimToward(b->obj, target, delay); }
inline bool AnimPingPong(AObj* b, int low, int high, int delay) {
  return AnimPingPong(b->obj, low, high, delay);
}
inline bool AnimPingPongFull(AObj* b, int delay) { return AnimPingPongFull(b->obj, delay); }
inline void SetFrame(AObj* b, int frame) { SetFrame(b->obj, frame); }
inline void SetSprite(AObj* b, const char* name) { SetSprite(b->obj, name); }
inline void SetState(AObj* b, int value) { SetState(b->obj, value); }

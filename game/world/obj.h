#pragma once
// The sprite record every drawn or collided thing of a level is made of. Records live in fixed
// arrays inside a location and are chained into one of eight plane lists.
#include <cstdint>

constexpr int kPlaneCount = 8;
constexpr int kActionPlane = 2;  // the only plane that collides; the status panel follows it
constexpr int kMarkerPlane = 4;  // the player's marker object lives here
constexpr int kObjCount = 301;   // Obj records and behaviour slots per location

// Obj::flags
constexpr uint16_t kObjInUse = 0x2000;
constexpr uint16_t kObjKindMask = 0x0FFF;
// Kind 201 is drawn shaded, its counter being the shade level.
constexpr int kKindShaded = 201;
// Kinds 1..100 are pick-ups collected by touch.
constexpr int kFirstPickupKind = 1;
constexpr int kLastPickupKind = 100;

// Screen::draw flag for shaded drawing.
constexpr int kShadeFlag = 0x10000;

struct Obj {
  int32_t x = 0;
  int32_t y = 0;
  int32_t frame = 0;
  int32_t sprite = 0;
  int32_t spare = 0;  // free for behaviours
  int32_t state = 0;
  int32_t counter = 0;
  int32_t value = 0;
  int32_t drawFlags = 0;
  uint16_t flags = 0;
  int32_t hitState = 0;
  uint16_t animFlags = 0;  // bit 0: ping-pong running backwards
  int32_t animTick = 0;
  int32_t prev = 0;
  int32_t index = 0;
  int32_t next = 0;

  bool InUse() const { return (flags & kObjInUse) != 0; }
  int Kind() const { return flags & kObjKindMask; }
};

// Copies everything but the three link words (prev, index, next).
inline void CopyObjWithoutLinks(Obj& to, const Obj& from) {
  int32_t prev = to.prev, index = to.index, next = to.next;
  to = from;
  to.prev = prev;
  to.index = index;
  to.next = next;
}

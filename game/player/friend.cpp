// OCFriend: the wingman's arrival, orbit, shots and departure.
#include "player/friend.h"

#include <cmath>

#include "player/player_ship.h"
#include "player/player_ship_controls.h"
#include "player/player_spawn.h"
#include "player/projectiles.h"
#include "world/animation.h"
#include "world/sound_registry.h"

// This single record serves the whole run: it holds the last orbit angle, the location where a
// wingman was made, and that wingman while it lives.
FriendMemory friendMemory;

namespace {

constexpr int kOrbiting = 0;
constexpr int kArriving = 1;
constexpr int kLeaving = 2;
constexpr int kOrbitRadius = 20;
constexpr int kArrivalRadius = 200;
constexpr int kGoneRadius = 300;
// Arrival shrinks the radius from 200 to 20 in 90 updates. Leaving grows it from 20 until it
// passes 300, which takes 141 updates.
constexpr int kRadiusStep = 2;
constexpr int kAngleStep = 5;
constexpr int kShotSpeed = 7;
constexpr int kShotCooldown = 4;
constexpr int kRestFrame = 5;
constexpr float kDegree = 1.0f / 57.0f;

}  // namespace

void SpawnFriend(int x, int y) {
  SpawnChild<OCFriend>("OCFriend", Child(kActionPlane, x, y, "sprFriend", kRestFrame));
}

// True when an angle has been remembered but the wingman was made in a different location.
bool FriendMissing() {
  return theWorld != nullptr && friendMemory.angle != kNoFriendAngle && friendMemory.location != theWorld->current;
}

void LeaveFriendBehind() {
  // The old wingman is not removed here; its Update removes it once its location's entered field
  // reads 1.
  if (friendMemory.wingman != nullptr) friendMemory.wingman->leaveMark = 1;
  friendMemory.wingman = nullptr;
}

// The remembered angle is kept and only the location and wingman are cleared, so FriendMissing
// stays true as long as an angle exists.
void ForgetFriends() {
  friendMemory.location = nullptr;
  friendMemory.wingman = nullptr;
}

void OCFriend::Start() {
  radius = kOrbitRadius;
  angleStep = kAngleStep;
  // A remembered angle lets the new wingman continue the orbit where the last one left off. With
  // kNoFriendAngle it arrives from radius 200 instead, and the 9999 is reset to 0 below.
  obj->counter = friendMemory.angle;
  obj->frame = kRestFrame;
  friendMemory.location = theWorld->current;
  friendMemory.wingman = this;
  if (friendMemory.angle == kNoFriendAngle) {
    obj->state = kArriving;
    radius = kArrivalRadius;
    PlaySound("friend_activated");
  } else {
    obj->state = kOrbiting;
  }
  initialState = obj->state;
  if (obj->counter > 359) obj->counter = 0;
  Place();
}

void OCFriend::Place() {
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr) return;
  // 1/57 rad per degree, so counter 90 gives about 1.58 rad. The ellipse is flattened vertically
  // by 0.7: at angle 0 with radius 20, the wingman sits 14 pixels below the ship.
  float angle = static_cast<float>(obj->counter) * kDegree;
  obj->x = static_cast<int>(std::trunc(ship->obj->x + radius * std::sin(angle)));
  obj->y = static_cast<int>(std::trunc(ship->obj->y + 0.7f * radius * std::cos(angle)));
}

// The angle moves 5 degrees per update. Once it reaches 360 it restarts at 1 before the step, so
// the sequence runs 355, 360, 6, 11.
void OCFriend::TurnOnOrbit() {
  if (obj->counter >= 360) obj->counter = 1;
  obj->counter += angleStep;
}

void OCFriend::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  if (leaveMark != 0 && theWorld->current->entered == 1) {
    RemoveSelf(this);
    return;
  }
  PlaySoundLoop("friend");
  const PlayerShip* ship = CurrentShip();
  // This is checked on every update before the switch, so a timer that has run out overrides
  // arriving or orbiting. Clearing the memory makes the next wingman arrive fresh.
  if (ship == nullptr || ship->friendTimer < 1) {
    friendMemory.angle = kNoFriendAngle;
    friendMemory.location = nullptr;
    obj->state = kLeaving;
  }
  switch (obj->state) {
    case kArriving:
      radius -= kRadiusStep;
      Place();
      TurnOnOrbit();
      friendMemory.angle = obj->counter;
      if (radius < kOrbitRadius + 1) {
        radius = kOrbitRadius;
        obj->state = kOrbiting;
      }
      break;
    case kOrbiting:
      AnimLoop(obj, 0);
      // Shots carry the orbit angle in counter and speed 7 in value. The cooldown of 4 is
      // decremented in the same update, so there is at most one shot every 4 updates.
      if (ControlStruck(kControlFire) && cooldown == 0) {
        ChildRecord record = Child(kActionPlane, obj->x, obj->y, "sprPociskDzialko");
        record = WithFields(record, 0, obj->counter, kShotSpeed);
        SpawnChild<OCPociskFriend>("OCPociskFriend", record);
        cooldown = kShotCooldown;
      }
      if (cooldown > 0) --cooldown;
      TurnOnOrbit();
      Place();
      friendMemory.angle = obj->counter;
      break;
    case kLeaving:
      radius += kRadiusStep;
      Place();
      TurnOnOrbit();
      if (radius > kGoneRadius) {
        StopSound("friend");
        RemoveSelf(this);
        // Cleared only if it still names this wingman, since a newer one may have replaced it.
        if (friendMemory.wingman == this) friendMemory.wingman = nullptr;
      }
      break;
    default: break;
  }
}

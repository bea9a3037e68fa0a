// The ship's flight: the controls, inertia, the tilt that shows in the frame, and the turn
// between the two facings.
#include <algorithm>
#include <cmath>

#include "player/player_ship_controls.h"
#include "player/player_ship.h"

namespace {

// The frame a ship facing left rests on when level; kRestFrameRight is the one for facing right,
// and the tilt shifts the frame away from either.
constexpr int kRestFrameLeft = 8;
constexpr int kRestFrameRight = 46;
constexpr int kTurnLeftStart = 26;   // from facing right: runs down to 15
constexpr int kTurnLeftEnd = 15;
// While a left turn's frame is still 21 or more, Turn brakes by 1 each update; once the frame is
// below 21, the left control may accelerate the ship the new way.
constexpr int kTurnLeftBrakeUntil = 21;
constexpr int kTurnRightStart = 39;  // from facing left: runs down to 26
constexpr int kTurnRightEnd = 26;
constexpr int kTurnRightBrakeUntil = 41;
constexpr float kMaxSpeed = 5.0f;
// Tilt runs from -100 to 100, and full tilt moves the frame kTiltFrames away from rest.
constexpr float kMaxTilt = 100.0f;
constexpr int kTiltFrames = 6;  // frames either side of the rest frame

// Moves value toward target by step without overshooting: Toward(1.0, 0, 0.7) gives 0.3, and the
// next call gives 0.
float Toward(float value, float target, float step) {
  if (value < target) return value + step > target ? target : value + step;
  if (value > target) return value - step < target ? target : value - step;
  return value;
}

int StepToward(int frame, int target) { return frame < target ? frame + 1 : frame > target ? frame - 1 : frame; }

}  // namespace

void PlayerShip::Accelerate(float step, float start, int direction) {
  float speed = horizontalSpeed * direction;
  if (speed < 1.5f) speed = start;
  else if (speed < 3.0f) speed += step;
  else if (speed < kMaxSpeed) speed += step * 0.35f;
  else speed = kMaxSpeed;
  horizontalSpeed = speed * direction;
}

void PlayerShip::Brake(float amount) {
  if (horizontalSpeed > 0) horizontalSpeed -= amount;
  else if (horizontalSpeed < 0) horizontalSpeed += amount;
}

void PlayerShip::VerticalControl() {
  if (ControlHeld(kControlUp)) {
    // Negative is upward. A slower climb or any descent snaps to -2, and a climb already at -2 or
    // faster gains 0.5 an update down to -3. Coming out of a dive (tilt below 0) the nose lifts by
    // 10 an update, otherwise by 14.
    verticalSpeed = verticalSpeed > -2.0f ? -2.0f : std::max(verticalSpeed - 0.5f, -3.0f);
    tilt = std::min(tilt + (tilt < 0 ? 10.0f : 14.0f), kMaxTilt);
  } else if (ControlHeld(kControlDown)) {
    verticalSpeed = verticalSpeed < 2.0f ? 2.0f : std::min(verticalSpeed + 0.5f, 4.0f);
    tilt = std::max(tilt - (tilt > 0 ? 10.0f : 14.0f), -kMaxTilt);
  } else {
    // Flying along (the truncated speed is 2 or more, so 1.9 does not count) or turning levels the
    // ship off. Hovering makes it sink toward +1, by 0.9 while it is still rising and by 0.3 after
    // that.
    if (std::abs(std::trunc(horizontalSpeed)) > 1.5f || shipState == kShipTurning) {
      verticalSpeed = Toward(verticalSpeed, 0.0f, 0.7f);
    } else {
      verticalSpeed = std::min(verticalSpeed + (verticalSpeed < 0 ? 0.9f : 0.3f), 1.0f);
    }
    tilt = Toward(tilt, 0.0f, 14.0f);
  }
}

void PlayerShip::FrameTowardRest() {
  int rest = facing == 1 ? kRestFrameLeft : kRestFrameRight;
  // Climbing lifts the nose: the lower frames.
  int target = rest - static_cast<int>(tilt * kTiltFrames / kMaxTilt);
  // One frame per update, so a tilt change shows gradually. Tilt 100 aims 6 frames below rest, and
  // tilt -50 aims 3 above it.
  obj->frame = StepToward(obj->frame, target);
}

void PlayerShip::Fly() {
  FrameTowardRest();
  bool left = ControlHeld(kControlLeft) != 0;
  bool right = ControlHeld(kControlRight) != 0;
  // Holding the way the ship faces accelerates, even when the other way is held too. Holding only
  // the other way starts a turn, and Turn runs from the frame set here.
  if ((left && facing == 1) || (right && facing == 0)) {
    Accelerate(0.7f, 1.5f, facing == 1 ? -1 : 1);
  } else if (left) {
    shipState = kShipTurning;
    obj->frame = kTurnLeftStart;
  } else if (right) {
    shipState = kShipTurning;
    obj->frame = kTurnRightStart;
  } else {
    Brake(0.3f);
  }
  if (BombPressed()) DropBomb();
  // Counts updates since the last shot, and WeaponReady compares it with each weapon's interval.
  ++fireCounter;
  if (ControlStruck(kControlPreviousWeapon)) StepWeapon(-1);
  if (ControlStruck(kControlNextWeapon)) StepWeapon(+1);
  RefillAmmo();
  if (ControlHeld(kControlFire)) Shoot();
}

// drawFlags 1 means the ship faces right, so the turn goes left.
void PlayerShip::Turn() {
  bool towardLeft = obj->drawFlags == 1;
  int target = towardLeft ? kTurnLeftEnd : kTurnRightEnd;
  int brakeUntil = towardLeft ? kTurnLeftBrakeUntil : kTurnRightBrakeUntil;
  int control = towardLeft ? kControlLeft : kControlRight;
  if (obj->frame < brakeUntil) {
    if (ControlHeld(control)) Accelerate(0.6f, 0.6f, towardLeft ? -1 : 1);
    else Brake(0.3f);
  } else {
    Brake(1.0f);
  }
  obj->frame = StepToward(obj->frame, target);
  // The ship stays turning until the frame reaches the turn's end.
  if (obj->frame != target) return;
  shipState = kShipFlying;
  facing = towardLeft ? 1 : 0;
  // The flipped drawFlags make the next turn go the other way. The frame jumps straight to rest,
  // and FrameTowardRest then steps it toward any tilt.
  obj->drawFlags = towardLeft ? 0 : 1;
  obj->frame = towardLeft ? kRestFrameLeft : kRestFrameRight;
}

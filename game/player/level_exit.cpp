/*
 * Drives the level exit through Obj::state. It waits until the ship's x reaches 101, then holds
 * all controls, turns the ship right and flies it out. Once the ship is past x 349 it shows the
 * banner, counts 41 updates and completes the level. LevelShip is also used by the key gate.
 */
#include "player/level_exit.h"

#include "player/level_outcome.h"
#include "player/mission_banner.h"
#include "player/player_ship.h"
#include "world/sound_registry.h"

namespace {

constexpr int kTakeOverX = 101;
constexpr int kOffScreenX = 349;
constexpr float kStartSpeed = 4.0f;
constexpr float kSpeedStep = 0.5f;
constexpr int kLevelStep = 4;
// The ship's first frame of the turn to the right.
constexpr int kTurnRightFrame = 39;

bool FacingRight(const PlayerShip& ship) { return ship.facing == 0 && ship.shipState != kShipTurning; }

void TurnRight(PlayerShip& ship) {
  if (ship.facing == 0 || ship.shipState == kShipTurning) return;
  ship.shipState = kShipTurning;
  ship.obj->frame = kTurnRightFrame;
}

}  // namespace

// Worked example: y 90 with step 4 goes to 94 and then 98, and returns true at 98.
bool LevelShip(int32_t& y, int step) {
  if (y < 96) y += step;
  else if (y > 104) y -= step;
  return y >= 96 && y <= 104;
}

void OCEnd::Start() {
  keptValue = obj->value;
  obj->y = 1000;
  obj->state = kExitWaiting;
  exitSpeed = kStartSpeed;
}

void OCEnd::Update() {
  PlayerShip* ship = CurrentShip();
  switch (obj->state) {
    case kExitWaiting:
      if (ship == nullptr || ship->obj == nullptr || ship->obj->x < kTakeOverX) return;
      obj->state = kExitFlyingOut;
      ship->holdValue = kHoldAll;
      TurnRight(*ship);
      PlaySound("wylot_z_mapy");
      return;
    case kExitFlyingOut:
      if (ship != nullptr && ship->obj != nullptr) FlyOut();
      return;
    case kExitBanner:
      if (++obj->counter < kBannerToOutcome) return;
      obj->state = kExitDone;
      CompleteLevel();
      return;
    default:
      return;
  }
}

void OCEnd::FlyOut() {
  PlayerShip& ship = *CurrentShip();
  TurnRight(ship);
  // The ship is not moved until its turn has ended and it faces right.
  if (!FacingRight(ship)) return;
  LevelShip(ship.obj->y, kLevelStep);
  // Speed starts at 4 and grows 0.5 per update, so x moves 4, 4, 5, 5, 6 pixels in turn.
  ship.obj->x += static_cast<int>(exitSpeed);
  exitSpeed += kSpeedStep;
  if (ship.obj->x <= kOffScreenX) return;
  SpawnBanner();
  PlaySound("mission_complete");
  obj->state = kExitBanner;
  obj->counter = 0;
}

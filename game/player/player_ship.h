#pragma once
// The player's ship: the behaviour in slot 0 of the current location. It reads the controls,
// flies, burns fuel, shoots, takes damage and, when destroyed, asks the world for a restart at
// the check-point. The smoke puffs are the base's attached objects and the flame its extra one,
// so both travel with the ship into the next location.
#include <cstdint>

#include "world/player_ship_base.h"

// PlayerShipBase::shipState
constexpr int kShipFlying = 0;
constexpr int kShipTurning = 1;
constexpr int kShipDestroyed = kShipStateDestroyed;  // for one update
constexpr int kShipDead = 3;
constexpr int kShipAppearing = 4;

constexpr int kWeaponCount = 3;
constexpr int kMaxAmmo[kWeaponCount] = {199, 40, 20};
constexpr int kMaxBombs = 3;
constexpr int kMaxHull = 100;
constexpr float kFullFuel = 100.9f;

// holdValue: nonzero suspends the flying logic; kHoldAll also suspends the screen-edge step.
constexpr int kHoldAll = 3;

class PlayerShip : public PlayerShipBase {
 public:
  void Start() override;
  void Update() override;

  // Creates the shots of the current weapon.
  void FireWeapon();
  // A touched pick-up of `kind`: 1 when taken, -1 when refused.
  int ApplyPickup(int amount, int kind);
  // The world step's screen-edge handling, run before the objects' updates.
  void EdgeStep();
  // Moves the smoke puffs and the flame along with the ship.
  void ShiftAttached(int dx, int dy);

  int32_t facing = 0;  // 1 facing left, 0 facing right
  int32_t ammo[kWeaponCount] = {};
  int32_t bombs = 0;
  int32_t longShot = 0;  // 1: normal shots have no range limit
  int32_t weapon = 0;
  int32_t ammoRefillTimer = 0;
  int32_t alarmTimer = 0;
  int32_t tripleTimer = 0;  // upgrade timers: active while not negative
  int32_t doubleTimer = 0;
  int32_t friendTimer = 0;
  int32_t holdValue = 0;
  int32_t smokeCounter = 0;
  int32_t smokeInterval = 0;
  int32_t fireCounter = 0;  // updates since the last shot
  int32_t hull = 0;
  float hullScale = 0;  // the status panel's displayed hull
  int32_t invulnerable = 0;
  int32_t curtainCell = 0;
  float fuel = 0;
  float fuelScale = 0;  // the status panel's displayed fuel
  int32_t deadCounter = 0;
  float horizontalSpeed = 0;
  float verticalSpeed = 0;
  float tilt = 0;
  int32_t lastHit = 0;
  int32_t blinkTimer = 0;
  int32_t shade = 0;  // the arrival's fade, 255 (invisible) down to 0

 private:
  // One update, step by step.
  void DamageSmoke();
  void MovePuffs();
  void RunUpgradeTimers();
  void FlyingLogic();
  void TakeDamage();
  void SoundAlarm();
  void Blink();
  void BurnFuel();
  void ContactScenery();
  void SelectWeaponByKey();
  void VerticalControl();
  void Fly();
  void Turn();
  void Explode();
  void WaitForRestart();
  void Appear();
  void PlaceFlame();

  // Flying and turning.
  void Accelerate(float step, float start, int direction);
  void Brake(float amount);
  void FrameTowardRest();
  void DropBomb();
  void StepWeapon(int delta);
  void RefillAmmo();
  void Shoot();
  void SwitchFromEmptyWeapon();
  void DrawShaded(int strength);
  void DrawPlain();
  void RemoveBeam();
  bool BombPressed() const;
};

// How the ship's death reaches the current check-point (whose class lives with the mission
// objects): true when the check-point's location exists, after it took that location as the
// place to restart at. Unset: any current check-point will do.
extern bool (*checkPointTakesRestart)(AObj* checkPoint);

// The ship of the current level, or null when there is none.
PlayerShip* CurrentShip();

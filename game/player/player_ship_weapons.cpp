// The ship's weapons: choosing one, the fire intervals, running dry, the one-shot refill, the
// bomb, and the shots each weapon makes.
#include "murrel/input.h"
#include "player/explosions.h"
#include "player/player_ship.h"
#include "player/player_ship_controls.h"
#include "player/player_spawn.h"
#include "player/projectiles.h"
#include "world/sound_registry.h"

namespace {

constexpr int kAmmoRefillDelay = 20;
constexpr int kBombFlashFrame = 1;

// Updates since the last shot before each weapon fires again.
bool WeaponReady(int weapon, int fireCounter) {
  switch (weapon) {
    case 0: return fireCounter > 3;
    case 1: return fireCounter >= 6;
    default: return fireCounter > 10;
  }
}

bool Active(int timer) { return timer >= 0; }

void MakeBullet(int x, int y) { SpawnChild<OCPocisk>("OCPocisk", Child(kActionPlane, x, y, nullptr)); }

}  // namespace

bool PlayerShip::BombPressed() const { return ControlStruck(kControlBomb) != 0 && bombs > 0; }

void PlayerShip::SelectWeaponByKey() {
  for (int w = 0; w < kWeaponCount; ++w) {
    if (!Kbd::struck(kWeaponKeys[w])) continue;
    weapon = w;
    PlaySound("no_ammo");
  }
}

void PlayerShip::StepWeapon(int delta) {
  weapon = (weapon + delta + kWeaponCount) % kWeaponCount;
  PlaySound("no_ammo");
}

void PlayerShip::DropBomb() {
  --bombs;
  ChildRecord record = Child(kMarkerPlane, 0, 0, "sprblack", kBombFlashFrame);
  SpawnChild<OCWybuchBomb>("OCWybuchBomb", record);
}

void PlayerShip::RefillAmmo() {
  if (ammo[0] != 0 || ammo[1] != 0 || ammo[2] != 0) return;
  if (--ammoRefillTimer >= 1) return;
  ammo[0] = 1;
  ammoRefillTimer = kAmmoRefillDelay;
}

void PlayerShip::Shoot() {
  if (!WeaponReady(weapon, fireCounter)) return;
  if (ammo[weapon] <= 0) {
    SwitchFromEmptyWeapon();
    fireCounter = 0;  // the dry click repeats at the weapon's pace
    return;
  }
  FireWeapon();
  --ammo[weapon];
  PlaySound(weapon == 2 ? "rocket_fire" : "strzal_statku");
  fireCounter = 0;
}

void PlayerShip::SwitchFromEmptyWeapon() {
  PlaySound("no_ammo");
  // Each weapon falls back on the next best one that still has ammo.
  static constexpr int kFallback[kWeaponCount][2] = {{1, 2}, {0, 2}, {1, 0}};
  for (int candidate : kFallback[weapon]) {
    if (ammo[candidate] > 0) {
      weapon = candidate;
      return;
    }
  }
}

void PlayerShip::FireWeapon() {
  if (weapon == 0) {
    MakeBullet(0, 0);
    if (Active(tripleTimer)) {
      MakeBullet(1, 0);
      MakeBullet(2, 0);
    } else if (Active(doubleTimer)) {
      MakeBullet(1, 0);
    }
  } else if (weapon == 1) {
    MakeBullet(0, obj->y - 5);
    MakeBullet(0, obj->y);
  } else {
    SpawnChild<OCPociskRakieta>("OCPociskRakieta", Child(kActionPlane, 0, 0, nullptr));
  }
}

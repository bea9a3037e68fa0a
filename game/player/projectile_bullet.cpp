// OCPocisk: the ship's bullet. Weapon 0 shoots the short-range normal bullet (the drifting extra
// bullets of double and triple shot are normal bullets too), weapon 1 the green bullets, and a
// bullet fired with weapon 2 takes the rocket's picture.
#include <cstdlib>

#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "player/projectiles.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/sound_registry.h"

namespace {

constexpr int kNormal = 0;
constexpr int kGreen = 1;
constexpr int kRocketShaped = 2;
constexpr int kStepsPerUpdate = 5;
constexpr int kStep = 2;
constexpr int kRange = 90;

int ShotDamage(int weapon) { return weapon == 2 ? 4 : 1; }

}  // namespace

void OCPocisk::Start() {
  MarkScreenBound(obj);
  const PlayerShip* ship = CurrentShip();
  int weapon = ship != nullptr ? ship->weapon : 0;
  // The ship's drawFlags: 1 faces right, and so do its shots.
  int facing = ship != nullptr ? ship->obj->drawFlags : 1;
  int shipX = ship != nullptr ? ship->obj->x : obj->x;
  int shipY = ship != nullptr ? ship->obj->y : obj->y;
  obj->counter = weapon;
  obj->drawFlags = facing;
  // The record's x carries the drift (1 or 2) before x is overwritten with the firing position.
  drift = obj->x == 1 ? 1 : obj->x == 2 ? 2 : 0;
  bool right = obj->drawFlags == 1;
  // A drifting bullet is always a normal bullet, whatever the weapon. Weapon 1 keeps the record's
  // y, which FireWeapon sets to the ship's y or 5 above it.
  if (weapon == 0 || drift != 0) {
    obj->y = shipY;
    obj->sprite = SpriteId("sprPocisk");
    variant = kNormal;
    obj->x = right ? shipX - 5 : shipX + 1;
    obj->frame = right ? 0 : 1;
  } else if (weapon == 1) {
    variant = kGreen;
    obj->sprite = SpriteId(right ? "sprPociskZiel" : "sprPociskZielLeft");
    obj->x = right ? shipX - 5 : shipX + 1;
    obj->frame = right ? 0 : 1;
  } else {
    obj->y = shipY + 3;
    obj->sprite = SpriteId("sprPociskRakieta");
    variant = kRocketShaped;
    obj->x = right ? shipX - 11 : shipX + 8;
    obj->frame = right ? 1 : 0;
  }
  startX = obj->x;
}

void OCPocisk::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  bool right = obj->drawFlags == 1;
  if ((right && obj->x > 340) || (!right && obj->x < -10)) {
    RemoveSelf(this);
    return;
  }
  if (variant == kGreen) AnimLoop(obj, 0);
  if (drift == 1) obj->y -= 1;
  else if (drift == 2) obj->y += 1;
  // Five steps of 2 pixels move the bullet 10 pixels an update. The map is checked after each
  // step, so a thin wall is not skipped.
  for (int step = 0; step < kStepsPerUpdate; ++step) {
    obj->x += right ? kStep : -kStep;
    uintptr_t tag = MapTagAt(obj->x, obj->y);
    if (!IsShotHit(tag)) continue;
    // counter holds the weapon the bullet was fired with: weapon 2 deals 4, the others 1.
    if (IsObjectTag(tag)) HurtTarget(*reinterpret_cast<Obj*>(tag), ShotDamage(obj->counter));
    SpawnExplosion("sprWybuchPocisk", obj->x, obj->y);
    PlaySound("pocisk_uderza");
    RemoveSelf(this);
    return;
  }
  const PlayerShip* ship = CurrentShip();
  bool longShot = ship != nullptr && ship->longShot != 0;
  // A normal bullet (drifting ones included) ends after more than 90 pixels unless the ship has
  // long shot. At 10 pixels an update it survives 9 updates and ends on the 10th.
  if (variant == kNormal && !longShot && std::abs(startX - obj->x) > kRange) {
    RemoveSelf(this);
    return;
  }
  RemovedOnReturn(this);
}

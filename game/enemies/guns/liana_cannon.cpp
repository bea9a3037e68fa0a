// OJCDzialkoLianyUp: the liana cannon.
#include "enemies/aiming.h"
#include "enemies/enemy_rules.h"
#include "enemies/guns/guns.h"
#include "enemies/patrol.h"
#include "player/player_ship.h"
#include "world/animation.h"
#include "world/geometry.h"

namespace {

constexpr int kPlacing = 2;
constexpr int kShellSpeed = 2;
constexpr int kPivotDy = 4;
constexpr int kLead = 45;       // how far ahead of a moving player it aims
constexpr float kMoving = 1.0f; // the horizontal speed that counts as moving

bool InRange(int a) { return a >= 176 && a <= 360; }

// Where to aim: ahead of the player when he moves sideways.
int AimAngle(const Obj& gun) {
  const Obj* player = PlayerObj();
  if (player == nullptr) return -1;
  int lead = 0;
  if (const PlayerShip* ship = CurrentShip(); ship != nullptr) {
    if (ship->horizontalSpeed > kMoving) lead = kLead;
    else if (ship->horizontalSpeed < -kMoving) lead = -kLead;
  }
  return AngleOf(gun.x, gun.y + kPivotDy, player->x + lead, player->y + 5);
}

}  // namespace

void OJCDzialkoLianyUp::Start() {
  reload = ByGrade(obj->state, 80, 60, 40, 28);
  SetState(obj, kPlacing);
  SetSprite(obj, "sprDzialkoLianyUp");
  energy = 5;
  obj->drawFlags = kFacingLeft;
}

void OJCDzialkoLianyUp::Update() {
  if (obj->state == kPlacing) Place();
  if (obj->state != kEnemyActive) return;
  if (TakeHits(*obj, energy)) WreckGun(this, energy, "sprDzialkoLianyUp@");
  obj->counter += 1;
  Aim();
}

// Hangs 2 pixels above the ceiling found over it, or higher where the rock beside goes higher.
void OJCDzialkoLianyUp::Place() {
  obj->y = CeilingMount(obj->x, 98, 2);
  SetState(obj, kEnemyActive);
}

GunPoint OJCDzialkoLianyUp::Muzzle() const {
  FrameOffsets tip = OffsetsOf("sprDzialkoLianyUpOrigin", obj->frame);
  return {obj->x - tip.originX + 13, obj->y - tip.originY};
}

// Frames 0..35 cover 185..360 degrees in steps of 5. Only a cannon facing left fires; one turned
// the other way keeps aiming and reloading.
void OJCDzialkoLianyUp::Aim() {
  int a = AimAngle(*obj);
  if (InRange(a)) obj->value = (a - 185) / 5;
  AnimToward(obj, obj->value, 1);
  if (!InRange(a) || obj->counter <= reload || obj->frame != obj->value) return;
  if (obj->drawFlags == kFacingLeft) FireShell("OJCPociskDzialko", Muzzle(), a, kShellSpeed);
  obj->counter = 0;
}

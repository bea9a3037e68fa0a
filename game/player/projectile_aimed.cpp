// OCPociskFriend: the wingman's aimed bullet. It flies along its angle and hurts what it meets,
// the player's ship included.
#include "player/player_spawn.h"
#include "player/projectile_motion.h"
#include "player/projectiles.h"
#include "world/collision_map.h"
#include "world/sound_registry.h"

namespace {

constexpr int kDefaultSpeed = 4;
constexpr int kDefaultDamage = 20;
constexpr int kOrdinaryDamage = 3;
constexpr int kShellFrame = 2;

}  // namespace

void OCPociskFriend::Start() {
  MarkScreenBound(obj);
  PlaySound("strzal1");
  if (obj->sprite == 0) obj->sprite = SpriteId("sprBossPocisk");
  // The record's value and state carry the speed and damage, and both are cleared once they have
  // been read.
  speed = obj->value != 0 ? obj->value : kDefaultSpeed;
  damage = obj->state != 0 ? obj->state : kDefaultDamage;
  obj->value = 0;
  obj->state = 0;
  if (obj->sprite == SpriteId("sprPociskDzialko")) obj->value = 1;
  obj->frame = kShellFrame;
}

void OCPociskFriend::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  // The record's counter is the flight angle.
  StepAlong(*obj, obj->counter, speed);
  if (OutOfFlightArea(*obj)) {
    RemoveSelf(this);
    return;
  }
  uintptr_t tag = MapTagAt(obj->x, obj->y);
  // IsShotHit leaves out the ship's tag, so a hit on the ship is checked separately below. The
  // ship takes the full damage, while anything else takes 3.
  if (IsShotHit(tag)) {
    if (IsObjectTag(tag)) HurtTarget(*reinterpret_cast<Obj*>(tag), kOrdinaryDamage);
    SpawnExplosion("sprWybuchPocisk", obj->x, obj->y);
    PlaySound("pocisk_uderza");
    RemoveSelf(this);
    return;
  }
  if (tag == kTagPlayer && theWorld->player != nullptr && theWorld->player->obj != nullptr) {
    theWorld->player->obj->hitState += damage;
    RemoveSelf(this);
    return;
  }
  // An aimed bullet that has hit nothing is still removed when the player returns to a location it
  // was left in.
  RemovedOnReturn(this);
}

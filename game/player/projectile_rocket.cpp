// OCPociskRakieta: the rocket. It hurts only ordinary enemies, though anything it meets stops it,
// and trails a smoke of up to 13 puffs that are reused once they have played far enough.
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "player/projectiles.h"
#include "talvek/plat/text.h"
#include "world/collision_map.h"
#include "world/sound_registry.h"

namespace {

constexpr int kStepsPerUpdate = 5;
constexpr int kStep = 2;
constexpr int kPuffShade = 150;
constexpr int kRocketWeapon = 2;

// counter holds the weapon selected at firing: 2 deals 4, anything else 1.
int ShotDamage(int weapon) { return weapon == kRocketWeapon ? 4 : 1; }

}  // namespace

void OCPociskRakieta::Start() {
  MarkScreenBound(obj);
  const PlayerShip* ship = CurrentShip();
  int weapon = ship != nullptr ? ship->weapon : kRocketWeapon;
  obj->counter = weapon;
  obj->drawFlags = ship != nullptr ? ship->obj->drawFlags : 1;  // 1: moving right
  for (int i = 0; i < kRocketPuffs; ++i) {
    puffs[i] = nullptr;
    puffFlags[i] = 0;
  }
  // A rocket made while another weapon is selected keeps its record's position, and Smoke never
  // runs for it.
  if (weapon != kRocketWeapon || ship == nullptr) return;
  bool right = obj->drawFlags == 1;
  obj->y = ship->obj->y + 3;
  obj->sprite = SpriteId("sprPociskRakieta");
  obj->x = right ? ship->obj->x - 11 : ship->obj->x + 8;
  obj->frame = right ? 1 : 0;
}

void OCPociskRakieta::Update() {
  if (alive == 0 || obj == nullptr || !obj->InUse()) return;
  bool right = obj->drawFlags == 1;
  if ((right && obj->x > 340) || (!right && obj->x < -10)) {
    RemoveSelf(this);
    StopSmoke();
    return;
  }
  for (int step = 0; step < kStepsPerUpdate; ++step) {
    obj->x += right ? kStep : -kStep;
    uintptr_t tag = MapTagAt(obj->x, obj->y);
    if (!IsShotHit(tag)) continue;
    // Anything the rocket meets stops it, but only ordinary enemies (kind 0) take damage.
    if (IsObjectTag(tag)) {
      Obj& target = *reinterpret_cast<Obj*>(tag);
      if (target.Kind() == kKindOrdinary) HurtTarget(target, ShotDamage(obj->counter));
    }
    PlaySound("rocket_deth");
    SpawnExplosion("sprWybuchRakieta", obj->x, obj->y);
    RemoveSelf(this);
    StopSmoke();
    return;
  }
  Smoke();
  if (RemovedOnReturn(this)) StopSmoke();
}

void OCPociskRakieta::Smoke() {
  if (obj->counter != kRocketWeapon) return;
  bool right = obj->drawFlags == 1;
  // Up to five puffs are placed each update. Each placement takes the first slot that is either
  // empty, which spawns a new puff marked fresh, or marked 1, which reuses that puff. Slots marked
  // -1 or 0 are passed over.
  for (int i = 0; i < 5; ++i) {
    for (int slot = 0; slot < kRocketPuffs; ++slot) {
      if (puffs[slot] == nullptr) {
        ChildRecord record = WithFields(Child(kActionPlane, obj->x + 8, obj->y, "sprDymekRakieta"), 1, kPuffShade, 1);
        OCWybuch* puff = SpawnChild<OCWybuch>("OCWybuch", record);
        // When the location is full, no more smoke is made this update.
        if (puff == nullptr) return;
        puffs[slot] = puff;
        puffFlags[slot] = -1;
        puff->Attach(obj, &puffFlags[slot]);
        break;
      }
      if (puffFlags[slot] == 1) {
        Obj* puffObj = puffs[slot]->obj;
        // The reused puff goes i+5 pixels behind the rocket with a height jitter of -2 to 1. It
        // restarts its animation and is marked idle.
        puffObj->x = right ? obj->x - i - 5 : obj->x + 5 + i;
        puffObj->y = obj->y + plat::text::Rand() % 4 - 2;
        puffObj->frame = 0;
        puffObj->animTick = 0;
        puffFlags[slot] = 0;
        break;
      }
    }
  }
}

void OCPociskRakieta::StopSmoke() {
  for (OCWybuch*& puff : puffs) {
    // Each puff is released and its slot emptied, so the rocket keeps no pointer to a released
    // puff.
    if (puff != nullptr) puff->Release();
    puff = nullptr;
  }
}

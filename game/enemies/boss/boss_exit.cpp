// OFCBoss after its fall: once the wreck's explosions have cleared it takes the player's ship
// away in an energy beam, closes the curtain, shows the banner and ends the level.
#include "enemies/boss/boss.h"
#include "player/explosions.h"
#include "player/level_outcome.h"
#include "player/mission_banner.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "world/animation.h"
#include "world/object_ops.h"

namespace {

constexpr int kWaitTicks = 50;
constexpr int kBannerTicks = 40;
constexpr int kFullShade = 255;
constexpr int kBeamDelay = 1;

}  // namespace

void OFCBoss::WaitForShip() {
  ++obj->value;
  PlayerShip* ship = CurrentShip();
  // A ship already destroyed stays where it is: its restart rebuilds the level.
  if (obj->value <= kWaitTicks || ship == nullptr || ship->obj == nullptr || ship->hull <= 0) return;
  ship->holdValue = kHoldAll;
  SetKind(ship->obj, kKindShaded);
  ship->obj->counter = 0;
  SetState(obj, kBossBeaming);
  SetLinked(CreateObjAfter(kActionPlane, ship->obj->x, ship->obj->y, "sprSaverPrad", 0, 0, ship->obj));
  obj->value = 0;
}

void OFCBoss::TakeShipAway() {
  if (curtainDone != 0) {
    SpawnBanner();
    SetState(obj, kBossEnding);
    return;
  }
  if (obj->value != 0) return;
  Obj* beam = Linked();
  PlayerShip* ship = CurrentShip();
  Obj* shipObj = ship != nullptr ? ship->obj : nullptr;
  if (beam != nullptr) {
    if (shipObj != nullptr) {
      int faded = shipObj->counter + kFullShade / (LastFrame(*beam) + 1);
      shipObj->counter = faded < kFullShade ? faded : kFullShade;
    }
    if (!AnimForward(beam, kBeamDelay)) return;
    RemoveLinked();
    if (shipObj != nullptr) shipObj->counter = kFullShade;
  }
  // Without a beam (the location was full) the curtain closes all the same.
  obj->value = 1;
  StartCurtain(0, &curtainDone);
}

void OFCBoss::EndLevel() {
  if (++obj->value > kBannerTicks) CompleteLevel();
}

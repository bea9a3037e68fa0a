#include "player/player_hooks.h"

#include "player/explosions.h"
#include "player/friend.h"
#include "player/pickups.h"
#include "player/player_ship.h"
#include "player/projectiles.h"
#include "world/behaviour_classes.h"
#include "world/world_hooks.h"

namespace {

template <class T>
AObj* Make() {
  return NewBehaviour<T>();
}

void PlayerControls() {
  if (PlayerShip* ship = CurrentShip()) ship->EdgeStep();
}

int OfferPickup(int amount, int kind) {
  PlayerShip* ship = CurrentShip();
  return ship != nullptr ? ship->ApplyPickup(amount, kind) : -1;
}

}  // namespace

void InstallPlayerHooks() {
  worldHooks.playerControls = &PlayerControls;
  worldHooks.applyPickup = &OfferPickup;
  RegisterBehaviourClass("OCPlayerShip", &Make<PlayerShip>);
  RegisterBehaviourClass("OCPocisk", &Make<OCPocisk>);
  RegisterBehaviourClass("OCPociskRakieta", &Make<OCPociskRakieta>);
  RegisterBehaviourClass("OCPociskFriend", &Make<OCPociskFriend>);
  RegisterBehaviourClass("OCWybuch", &Make<OCWybuch>);
  RegisterBehaviourClass("OCWybuchBomb", &Make<OCWybuchBomb>);
  RegisterBehaviourClass("OCEffWybuch", &Make<OCEffWybuch>);
  RegisterBehaviourClass("OCOdlamek", &Make<OCOdlamek>);
  RegisterBehaviourClass("OCKurtyna", &Make<OCKurtyna>);
  RegisterBehaviourClass("OCGlut", &Make<OCGlut>);
  RegisterBehaviourClass("OCUpgrade", &Make<OCUpgrade>);
  RegisterBehaviourClass("OCUpgradeOtoczka", &Make<OCUpgradeOtoczka>);
  RegisterBehaviourClass("OCUpgradeMaker", &Make<OCUpgradeMaker>);
  RegisterBehaviourClass("OCFriend", &Make<OCFriend>);
}

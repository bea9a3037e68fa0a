/*
 * Connects the player's code to the world at setup. The world's control hook runs the current
 * ship's screen-edge step, and the pick-up hook passes a touched pick-up to that ship. Each player
 * behaviour class is registered under its level-file tag, so level objects with those tags get
 * these behaviours.
 */
#include "player/player_hooks.h"

#include "player/explosions.h"
#include "player/friend.h"
#include "player/pickups.h"
#include "player/player_ship.h"
#include "player/projectiles.h"
#include "world/behaviour_classes.h"
#include "world/world_hooks.h"

namespace {

void PlayerControls() {
  if (PlayerShip* ship = CurrentShip()) ship->EdgeStep();
}

// With no current ship the answer is -1, the same value as a refusal.
int OfferPickup(int amount, int kind) {
  PlayerShip* ship = CurrentShip();
  return ship != nullptr ? ship->ApplyPickup(amount, kind) : -1;
}

}  // namespace

void InstallPlayerHooks() {
  worldHooks.playerControls = &PlayerControls;
  worldHooks.applyPickup = &OfferPickup;
  RegisterBehaviourClass("OCPlayerShip", &MakeBehaviour<PlayerShip>);
  RegisterBehaviourClass("OCPocisk", &MakeBehaviour<OCPocisk>);
  RegisterBehaviourClass("OCPociskRakieta", &MakeBehaviour<OCPociskRakieta>);
  RegisterBehaviourClass("OCPociskFriend", &MakeBehaviour<OCPociskFriend>);
  RegisterBehaviourClass("OCWybuch", &MakeBehaviour<OCWybuch>);
  RegisterBehaviourClass("OCWybuchBomb", &MakeBehaviour<OCWybuchBomb>);
  RegisterBehaviourClass("OCEffWybuch", &MakeBehaviour<OCEffWybuch>);
  RegisterBehaviourClass("OCOdlamek", &MakeBehaviour<OCOdlamek>);
  RegisterBehaviourClass("OCKurtyna", &MakeBehaviour<OCKurtyna>);
  RegisterBehaviourClass("OCGlut", &MakeBehaviour<OCGlut>);
  RegisterBehaviourClass("OCUpgrade", &MakeBehaviour<OCUpgrade>);
  RegisterBehaviourClass("OCUpgradeOtoczka", &MakeBehaviour<OCUpgradeOtoczka>);
  RegisterBehaviourClass("OCUpgradeMaker", &MakeBehaviour<OCUpgradeMaker>);
  RegisterBehaviourClass("OCFriend", &MakeBehaviour<OCFriend>);
}

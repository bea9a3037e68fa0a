/*
 * Registers the mission classes under their level tags, gives the ship's death a route to the
 * check-point, and installs the status panel.
 */
#include "player/mission_objects.h"
#include "player/player_ship.h"
#include "player/status_panel.h"
#include "world/behaviour_classes.h"

namespace {

// Casts without a check, so it relies on the ship passing the world's current saver, an OCSaver.
bool CheckPointTakesRestart(AObj* checkPoint) { return static_cast<OCSaver*>(checkPoint)->TakeRestart(); }

}  // namespace

void InstallMissionHooks() {
  RegisterBehaviourClass("OCKey", &MakeBehaviour<OCKey>);
  RegisterBehaviourClass("OCBrama", &MakeBehaviour<OCBrama>);
  RegisterBehaviourClass("OCSaver", &MakeBehaviour<OCSaver>);
  RegisterBehaviourClass("OCEnd", &MakeBehaviour<OCEnd>);
  RegisterBehaviourClass("OCBanner", &MakeBehaviour<OCBanner>);
  checkPointTakesRestart = &CheckPointTakesRestart;
  InstallStatusPanel();
}

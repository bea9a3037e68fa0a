#include "player/mission_objects.h"
#include "player/player_ship.h"
#include "player/status_panel.h"
#include "world/behaviour_classes.h"

namespace {

template <class T>
AObj* Make() {
  return NewBehaviour<T>();
}

bool CheckPointTakesRestart(AObj* checkPoint) { return static_cast<OCSaver*>(checkPoint)->TakeRestart(); }

}  // namespace

void InstallMissionHooks() {
  RegisterBehaviourClass("OCKey", &Make<OCKey>);
  RegisterBehaviourClass("OCBrama", &Make<OCBrama>);
  RegisterBehaviourClass("OCSaver", &Make<OCSaver>);
  RegisterBehaviourClass("OCEnd", &Make<OCEnd>);
  RegisterBehaviourClass("OCBanner", &Make<OCBanner>);
  checkPointTakesRestart = &CheckPointTakesRestart;
  InstallStatusPanel();
}

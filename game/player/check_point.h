#pragma once
// Check-points. A placed check-point becomes the current one when the ship passes it: it keeps
// the mission progress and the ship's direction for a restart after death, and fills the save
// draft a saved game copies. The level start makes an invisible start check-point (Obj::counter
// 1) off screen, which announces the level's mission.
//
// The level restart copies the current check-point (a plain copy of this object), rebuilds the
// level, puts the ship into the copy's restart location at (restartX, restartY) facing
// restartDirection (the ship's drawFlags), and runs RestoreCheckPoint on the copy.
#include <cstdint>

#include "world/aobj.h"
#include "world/mission_progress.h"

// Obj::state of a check-point.
constexpr int kCheckPointWaiting = 0;
constexpr int kCheckPointActive = 1;

// Obj::counter: 1 for the level's start check-point, 0 for a placed one.
constexpr int kStartCheckPoint = 1;

class OCSaver : public AObj {
 public:
  void Start() override;
  void Update() override;

  // The ship was destroyed: this check-point's location becomes the one to restart in. False
  // when that location does not exist.
  bool TakeRestart();

  int32_t column = 0;  // the location it stands in
  int32_t row = 0;
  int32_t restartColumn = 0;  // where the restart puts the ship
  int32_t restartRow = 0;
  int32_t savedLastIndex = -1;  // the mission progress when it became current
  int32_t savedCollected = 0;
  int32_t savedLastKind = 0;
  int32_t savedValues[kMissionItems] = {};
  int32_t restartX = 160;
  int32_t restartY = 100;
  int32_t restartDirection = 1;  // the ship's drawFlags: 1 facing right
  int32_t activeCounter = 0;     // updates since it became current
  Obj* arrow = nullptr;          // the direction arrows on the middle plane
  Obj* arrowShadow = nullptr;

 private:
  void BecomeCurrent(const Obj& ship);
  void KeepProgress();
  void AnnounceMission();
};

// The restore step of a restart, run on the copy of the check-point after the level was
// rebuilt: on the timed level the countdown goes back to what it was at the check-point.
void RestoreCheckPoint(const OCSaver& copy);

// The check-point the ship restarts at, or null.
OCSaver* CurrentCheckPoint();

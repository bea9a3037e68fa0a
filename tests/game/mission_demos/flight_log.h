#pragma once
// What a demo test looks for in a run, noted tick by tick: shots, pick-ups, check-point
// notices, the check-point, the death and the restart, the banner and the level's end.
#include <string>

struct FlightLog {
  long ticks = 0;
  bool fired = false;
  bool tookPickup = false;
  int checkPointNotices = 0;
  int checkPointRow = -1;  // the placed check-point last made current
  int checkPointColumn = -1;
  bool died = false;
  int deathRow = -1;
  int deathColumn = -1;
  bool restarted = false;
  int restartRow = -1;  // where the ship appeared after the restart
  int restartColumn = -1;
  int restartX = 0;
  int restartY = 0;
  long ticksSinceRestart = 0;
  bool bannerShown = false;
  long bannerTick = -1;
  int levelIndex = 0;
  // The ship's place when the run ended.
  int row = -1;
  int column = -1;
  int x = 0;
  int y = 0;

  // Notes the world after a tick.
  void Observe();
  std::string Summary() const;

 private:
  int lastAmmo_[2] = {-1, -1};
  int lastPanelState_ = 0;
};

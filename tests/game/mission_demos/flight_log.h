#pragma once
// What a demo test looks for in a run, noted tick by tick: shots, pick-ups, enemies destroyed and
// what they dropped, check-point notices, the check-point, the death and its cause, the restart,
// the banner and the level's end.
#include <string>

struct FlightLog {
  long ticks = 0;
  bool fired = false;
  bool tookPickup = false;
  int kills = 0;          // enemies blown up (big explosions while the ship flies)
  bool sawDrop = false;   // a pick-up dropped by a destroyed enemy
  int hitsTaken = 0;      // updates in which the ship's hull went down
  int checkPointNotices = 0;
  int checkPointRow = -1;  // the placed check-point last made current
  int checkPointColumn = -1;
  bool died = false;
  int deathRow = -1;
  int deathColumn = -1;
  float deathFuel = 0;    // above 0: destroyed by enemies or rock, not by an empty tank
  bool restarted = false;
  int restartRow = -1;  // where the ship appeared after the restart
  int restartColumn = -1;
  int restartX = 0;
  int restartY = 0;
  long ticksSinceRestart = 0;
  bool bannerShown = false;
  long bannerTick = -1;
  int levelIndex = 0;
  // The level's mission: its kind (the last collected kind, 20..24), the items collected so far
  // and, on the timed level, the ticks left on the countdown (-1 before it starts).
  int missionKind = 0;
  int missionItems = 0;
  long timeLeft = -1;
  // The ship's place when the run ended.
  int row = -1;
  int column = -1;
  int x = 0;
  int y = 0;

  // Notes the world after a tick.
  void Observe();
  std::string Summary() const;

 private:
  void ObserveFights(int hull, bool flying);
  void ObserveMission();

  int lastAmmo_[2] = {-1, -1};
  int lastPanelState_ = 0;
  int lastBigExplosions_ = 0;
  int lastHull_ = -1;
  int firstLevel_ = -1;
};

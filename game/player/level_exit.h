#pragma once
// The level's exit. When the ship reaches the middle of the exit's location the exit takes it
// over: it turns it to the right, levels it and flies it out to the right ever faster; once the
// ship is off screen the "mission complete" banner comes, and 41 updates later the level is won.
#include <cstdint>

#include "world/aobj.h"

// Obj::state of the exit.
constexpr int kExitWaiting = 0;
constexpr int kExitFlyingOut = 1;
constexpr int kExitBanner = 2;
constexpr int kExitDone = 3;

// Updates from the banner to the level's end (for the exit and the key gate alike).
constexpr int kBannerToOutcome = 41;

class OCEnd : public AObj {
 public:
  void Start() override;
  void Update() override;

  int32_t keptValue = 0;
  float exitSpeed = 0;

 private:
  void FlyOut();
};

// Moves a ship's y by `step` toward the band 96..104 in the middle of the screen; true inside it.
bool LevelShip(int32_t& y, int step);

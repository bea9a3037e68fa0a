#pragma once
// Where later parts of the game plug into the world's frame: the player's controls, the restart
// at the check-point, the status panel, the pick-up offer and the level plan's release. A hook
// left empty is skipped.
struct LevelPlan;
struct Screen;

struct WorldHooks {
  // Step 1 of the world frame: the player's controls and ship (may switch location).
  void (*playerControls)() = nullptr;
  // Asked for by restartRequest.
  void (*restartAtCheckPoint)() = nullptr;
  // The status panel's step (end of the object pass) and its drawing (after the action plane).
  void (*statusStep)() = nullptr;
  void (*statusDraw)(Screen* screen) = nullptr;
  // A touched pick-up of `kind` offered to the ship; positive when the ship took it.
  int (*applyPickup)(int amount, int kind) = nullptr;
  // Releases the level plan the world owns.
  void (*releaseLevelPlan)(LevelPlan* plan) = nullptr;
};

extern WorldHooks worldHooks;

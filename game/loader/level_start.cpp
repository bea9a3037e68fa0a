// The level start: from the level list entry to the ship standing in the start location.
#include "loader/level_start.h"

#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/level_setup.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"
#include "world/text_copy.h"

namespace {

constexpr int kStartCheckPointY = 55;

}  // namespace

void BuildStartedLevel() {
  GameWorld& world = *theWorld;
  BuildSpriteRegistry(kSpritesLevel);
  ReadLevelPlan();
  if (world.generateFlag == 0) WriteLevelFileWithSprites();
  LoadLevelFile(*world.levelBuilder);
  Location* start = MakeStartLocationCurrent();
  ReleaseSprites(kSpritesLevel);
  if (start == nullptr) return;
  LoadLocationSprites(*start);
  CreateShip(ShipPlacement{});
  world.currentSaver = CreateStartCheckPoint(kStartCheckPointY);
  SetPlaneFactors();
  SetUpViewAndPanel();
  // The start check-point has shown the level's start message: its mission, or the level's
  // notice on an exit level. A second notice here would cover a mission announcement.
  world.levelStarted = 1;
}

void SetLevel(const char* levelName, int levelIndex) {
  GameWorld& world = *theWorld;
  if (world.levelDir != nullptr) CopyText(world.levelDir, kLevelDirChars + 1, levelName != nullptr ? levelName : "");
  world.levelIndex = levelIndex;
}

void StartLevel(const char* levelName, int levelIndex) {
  // A level still in the world gives way to the new one.
  if (theWorld->levelBuilder != nullptr) theWorld->Clear(kClearLevel);
  ResetMissionProgress();
  SetLevel(levelName, levelIndex);
  PlayLevelTrack(levelIndex);
  BuildStartedLevel();
}

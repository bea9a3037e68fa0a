/*
 * Shared steps that put a level into the world: the level's music, the reset of mission progress,
 * reading the plan, rebuilding the locations from the level file, choosing the current location,
 * and making the ship and the start check-point there. The order of calls matters. CreateShip and
 * CreateStartCheckPoint work on theWorld->current, so MakeCurrentLocation has to run first, and
 * LoadLevelFile needs the plan that ReadLevelPlan has just set. ReturnShip ends a rebuild: it
 * picks the current check-point and the ship's placement, then makes the ship, loads the
 * location's sprites, opens the curtain and sets up the view.
 */
#include "loader/level_setup.h"

#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/world_level_link.h"
#include "pendra/cd.h"
#include "player/check_point.h"
#include "player/explosions.h"
#include "player/player_ship.h"
#include "shell/message_window.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"
#include "world/view.h"
#include "world/warnings.h"

namespace {

constexpr const char* kShipTag = "OCPlayerShip";
constexpr const char* kCheckPointTag = "OCSaver";
constexpr int kOffScreenX = -1000;
constexpr int kOpenCurtain = 1;  // StartCurtain mode
// Where the ship comes back when its check-point's location holds no check-point.
constexpr int kFallbackX = 160;
constexpr int kFallbackY = 55;

// Null until ReadLevelPlan has run; FindCheckPoint checks for that, while
// WriteLevelFileWithSprites and RebuildLevel assume a plan is there.
LevelPlan* Plan() { return theWorld->levelBuilder; }

}  // namespace

void PlayLevelTrack(int levelIndex) {
  const LevelList* levels = theFrontEnd != nullptr ? theFrontEnd->levels : nullptr;
  // With the music off or no level list, the CD is not touched, so a track that is already playing
  // goes on playing.
  if (frontEndValues.musicOff != 0 || levels == nullptr) return;
  // The range is inclusive: with lastLevel 9, indices 0 to 9 play and -1 or 10 return.
  if (levelIndex < 0 || levelIndex > levels->lastLevel) return;
  CD::stop();
  CD::play(levels->levels[levelIndex].track, 1);
}

void ResetMissionProgress() {
  theWorld->mission.lastIndex = -1;
  theWorld->mission.lastKind = 0;
}

void MarkCollectedItemsPresent() {
  MissionProgress& mission = theWorld->mission;
  mission.lastKind = 0;
  // The second bound keeps the loop inside the array even if lastIndex exceeds it; lastIndex -1
  // marks nothing, and lastKind is cleared either way.
  for (int i = 0; i <= mission.lastIndex && i < kMissionItems; ++i) mission.present[i] = 1;
}

void ReadLevelPlan() {
  auto* plan = new LevelPlan;
  theWorld->levelBuilder = plan;
  // A world without a directory buffer reads its definitions under an empty directory name rather
  // than null.
  plan->ReadDefinitions(theWorld->levelDir != nullptr ? theWorld->levelDir : "", &TheWorldLevelLink());
}

void WriteLevelFileWithSprites() {
  // The sprites are loaded only around the write, because WorldLevelLink answers frame count 0 for
  // any sprite that is not loaded.
  LoadSprites(kSpritesLevel);
  Plan()->WriteLevelFile();
  ReleaseSprites(kSpritesLevel);
}

void RebuildLevel() {
  // The old locations go before the new plan is read, and LoadLevelFile then fills the locations
  // from that plan.
  ReleaseLocations(*theWorld);
  ReadLevelPlan();
  LoadLevelFile(*Plan());
}

Location* MakeCurrentLocation(int row, int column) {
  GameWorld& world = *theWorld;
  world.row = row;
  world.column = column;
  // Row and column are stored even when no location exists there; current then becomes null, and
  // callers check the returned pointer.
  world.current = world.At(row, column);
  if (world.current == nullptr)
    GameWarningF("%s/level: the level has no location at row %d, column %d",
                 world.levelDir != nullptr ? world.levelDir : "", row, column);
  return world.current;
}

Location* MakeStartLocationCurrent() { return MakeCurrentLocation(theWorld->startRow, theWorld->startColumn); }

PlayerShip* CreateShip(const ShipPlacement& placement) {
  // Precondition: the current location is not null; BuildStartedLevel and ReturnShip check this
  // before calling.
  Location& here = *theWorld->current;
  PlayerShip* ship = NewBehaviour<PlayerShip>();
  if (ship == nullptr) return nullptr;
  int index = CreateObjFull(kActionPlane, placement.x, placement.y, "sprObject", 0, placement.drawFlags,
                            placement.state, placement.counter, 0);
  // If the record cannot be made, the new behaviour is released and whatever sits in slot 0 is
  // left as it was.
  if (index < 0) {
    ReleaseBehaviour(ship);
    return nullptr;
  }
  // The previous occupant of slot 0 is released before the ship takes its place, so the slot holds
  // only the new ship.
  ReleaseBehaviour(here.aobjs[0]);
  here.aobjs[0] = ship;
  theWorld->player = ship;
  theWorld->playerShip = ship;
  Bind(ship, kShipTag, index);
  return ship;
}

AObj* CreateStartCheckPoint(int y) {
  // Counter 1 is kStartCheckPoint, which makes OCSaver::Start announce the mission instead of
  // waiting for the ship; state 1 is kCheckPointActive.
  int slot = SpawnBehaviour(kCheckPointTag, [y] {
    return CreateObjFull(kActionPlane, kOffScreenX, y, 0, 0, 0, /*state*/ 1, /*counter*/ 1, /*value*/ 0);
  });
  // A negative slot, meaning the spawn failed, gives null.
  return slot >= 0 ? theWorld->current->aobjs[slot] : nullptr;
}

AObj* FindCheckPoint(const Location& location) {
  // The check-point type is looked up by name in the current plan; a level without "t_saver"
  // yields -1 and so no check-point.
  int saverType = Plan() != nullptr ? Plan()->PrimitiveTypeIndex("t_saver") : -1;
  if (saverType < 0) return nullptr;
  for (AObj* behaviour : location.aobjs) {
    const Obj* record = behaviour != nullptr ? behaviour->obj : nullptr;
    // The slots are scanned in order and the first match wins; the invisible start check-point is
    // skipped by its counter.
    if (record != nullptr && record->Kind() == saverType && record->counter != kStartCheckPoint) return behaviour;
  }
  return nullptr;
}

void ReturnShip(AObj* found, AObj* startCheckPoint, ShipPlacement placement) {
  GameWorld& world = *theWorld;
  if (found != nullptr) {
    world.currentSaver = found;
  } else {
    world.currentSaver = startCheckPoint;
    MakeStartLocationCurrent();
    // Field order is x, y, drawFlags, state, counter: the ship goes to (160, 55) with state 0 and
    // counter kShipRestart, and keeps the caller's drawFlags.
    placement = ShipPlacement{kFallbackX, kFallbackY, placement.drawFlags, 0, kShipRestart};
  }
  // If the start location is missing as well, no ship is made and the view is left as it was.
  if (world.current == nullptr) return;
  PlayerShip* ship = CreateShip(placement);
  LoadLocationSprites(*world.current);
  // The curtain opens only when the ship was actually made.
  if (ship != nullptr) StartCurtain(kOpenCurtain, &ship->curtainCell);
  SetUpViewAndPanel();
}

void ResetMessagesAndLoops() {
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Reset();
  StopLoopingSounds();
}

void SetPlaneFactors() {
  PlaneView* planes = theWorld->planes;
  // The back plane stays still, the middle one follows the view vertically at 0.6, and planes 2
  // and 3 follow it fully at factor 1.
  planes[0].factorX = 0.0f, planes[0].factorY = 0.0f;
  planes[1].factorX = 0.0f, planes[1].factorY = 0.6f;
  for (int p = 2; p <= 3; ++p) planes[p].factorX = planes[p].factorY = 1.0f;
}

void SetUpViewAndPanel() {
  UpdateView(1);
  theWorld->panelRedraw = 1;
}

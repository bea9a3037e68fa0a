/*
 * Holds the one global GameWorld and moves play between its grid locations. NewGameWorld builds
 * the world in an engine-heap block with placement new, and ReleaseGameWorld runs its destructor,
 * which clears everything, before freeing that block. Each tick, Frame runs the input and restart
 * hooks and then the current location's pass; Draw draws only the current location. Enter switches
 * the current location and moves the player's records into it. Clear releases either the level
 * only or the whole run.
 */
#include "world/game_world.h"

#include <new>

#include "pendra/cmanager.h"
#include "pendra/screen.h"
#include "pendra/sound.h"
#include "shell/message_window.h"
#include "world/font.h"
#include "world/message_list.h"
#include "world/probe.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"
#include "world/view.h"
#include "world/world_hooks.h"

GameWorld* theWorld = nullptr;

GameWorld* NewGameWorld() {
  void* block = vqesidvqeMemAlloc(sizeof(GameWorld));
  if (block == nullptr) return nullptr;
  return new (block) GameWorld();
}

void ReleaseGameWorld(GameWorld* world) {
  if (world == nullptr) return;
  // The registries' clean-up works on theWorld.
  GameWorld* previous = theWorld;
  theWorld = world;
  world->~GameWorld();
  vqeMemFree(world);
  // Restores the caller's world unless it was the one just freed, so theWorld is never left
  // pointing at released memory.
  theWorld = previous == world ? nullptr : previous;
}

GameWorld::~GameWorld() {
  // Clear(kClearAll) releases the run resources and the locations first; the sprite index is
  // destroyed last.
  Clear(kClearAll);
  spriteIndex.Destroy();
}

Location* GameWorld::At(int row_, int column_) const {
  // The grid is kGridSize by kGridSize (0..100 each way); a place outside it gives null, as does a
  // grid cell that holds no location.
  if (row_ < 0 || column_ < 0 || row_ >= kGridSize || column_ >= kGridSize) return nullptr;
  return locations[row_][column_];
}

void GameWorld::Frame() {
  if (worldHooks.playerControls != nullptr) worldHooks.playerControls();
  // A pending restart is handled once, before the location pass, and the request is then reset to
  // 0.
  if (restartRequest == 1) {
    if (worldHooks.restartAtCheckPoint != nullptr) worldHooks.restartAtCheckPoint();
    restartRequest = 0;
  }
  if (current == nullptr) return;
  UpdateView(0);
  current->Frame();
}

void GameWorld::Draw(Screen* screen) {
  if (current != nullptr) current->Draw(screen);
}

namespace {

// Moves a record of plane 2 from one location to another; the new record, or null when the new
// location has no room (the object then stays behind).
Obj* CarryObj(Location& from, Location& to, Obj* obj) {
  // A pointer that is not one of `from`'s records (null, or already elsewhere) comes back
  // unchanged.
  if (obj == nullptr || obj < from.objs || obj >= from.objs + kObjCount) return obj;
  // The copy becomes the head of `to`'s action plane; a full location returns -1, and the object
  // then stays where it is.
  int index = AddObjFront(to, -1, kActionPlane);
  if (index < 0) return obj;
  Obj& moved = to.objs[index];
  // The new record keeps its own list links; the old record is unlinked only after the copy is
  // made.
  CopyObjWithoutLinks(moved, *obj);
  RemoveObj(from, static_cast<int>(obj - from.objs), kActionPlane);
  return &moved;
}

void RemoveMarker(Location& from, PlayerShipBase* ship) {
  Obj* marker = ship->marker;
  ship->marker = nullptr;
  if (marker >= from.objs && marker < from.objs + kObjCount)
    RemoveObj(from, static_cast<int>(marker - from.objs), kMarkerPlane);
}

void CarryPlayer(GameWorld& world, Location& from, Location& to) {
  if (world.player != nullptr && world.player->obj != nullptr) {
    Obj* moved = CarryObj(from, to, world.player->obj);
    // A changed pointer means the record really moved, so the behaviour follows it into slot 0 of
    // the new location.
    if (moved != world.player->obj) {
      to.aobjs[0] = world.player;
      world.player->obj = moved;
      from.aobjs[0] = nullptr;
    }
  }
  PlayerShipBase* ship = world.playerShip;
  if (ship == nullptr) return;
  // Each attached pointer is replaced by its new record, or keeps the old one if that record could
  // not be moved.
  for (Obj*& attached : ship->attached) attached = CarryObj(from, to, attached);
  ship->extraAttached = CarryObj(from, to, ship->extraAttached);
}

}  // namespace

void GameWorld::Enter(int row_, int column_) {
  Location* target = At(row_, column_);
  if (target == nullptr) return;  // no location there: the caller checks before moving
  Location* old = current;
  row = row_;
  column = column_;
  current = target;
  // Carrying happens only on a real change of location; entering the current location again only
  // reloads sprites and the view.
  if (old != nullptr && old != current) {
    // The marker lives in the location being left.
    if (playerShip != nullptr && playerShip->marker != nullptr) RemoveMarker(*old, playerShip);
    shake = 0;
    // Marks the location being left; the flag is read during the next object pass.
    old->entered = 1;
    CarryPlayer(*this, *old, *current);
  }
  LoadLocationSprites(*current);
  UpdateView(1);
  StopLoopingSounds();
  // Also clears the shake on the first entry, when there was no old location.
  shake = 0;
}

void ReleaseLocations(GameWorld& world) {
  // The level plan is released through its hook before the locations it was built from.
  if (world.levelBuilder != nullptr && worldHooks.releaseLevelPlan != nullptr)
    worldHooks.releaseLevelPlan(world.levelBuilder);
  world.levelBuilder = nullptr;
  for (auto& row : world.locations)
    for (Location*& location : row) {
      ReleaseLocation(location);
      location = nullptr;
    }
  // Everything these pointed into is gone.
  world.current = nullptr;
  world.player = nullptr;
  world.playerShip = nullptr;
  world.currentSaver = nullptr;
}

namespace {

template <class T>
void Delete(T*& object) {
  // Deleting null does nothing, and nulling the pointer makes a second Clear harmless.
  delete object;
  object = nullptr;
}

void ReleaseRun(GameWorld& world) {
  Delete(world.collision);
  Delete(world.mapScreen);
  vqeMemFree(world.mapBuffer);
  world.mapBuffer = nullptr;
  for (Font** font : {&world.numberFont, &world.menuFont, &world.smallNumberFont, &world.historyFont})
    Delete(*font);
  ReleaseMessageWindow(world.messageWindow);
  world.messageWindow = nullptr;
  // The entries' texts are freed before the list object itself is deleted.
  if (world.messages != nullptr) FreeMessages(*world.messages);
  Delete(world.messages);
  Delete(world.probe);
  ReleaseSprites(kSpritesStandard);
  ReleaseSamples();
  vqeMemFree(world.levelDir);
  world.levelDir = nullptr;
}

}  // namespace

// Any other mode value leaves everything as it is.
void GameWorld::Clear(int mode) {
  if (mode == kClearLevel) {
    ReleaseSprites(kSpritesLevelNames);
    ReleaseLocations(*this);
  } else if (mode == kClearAll) {
    ReleaseRun(*this);
    ReleaseLocations(*this);
  }
}

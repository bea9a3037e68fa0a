#pragma once
// The one game context: the level grid, the current location, the registries, the collision
// map, the plane views, the message window and the level state. Reached through theWorld.
#include <cstdint>

#include "world/location.h"
#include "world/mission_progress.h"
#include "world/plane_view.h"
#include "world/player_ship_base.h"
#include "world/sprite_entry.h"
#include "world/sprite_index.h"

class Cmanager;
class MessageWindow;
class Sample;
class Sprite;
struct Font;
struct LevelPlan;
struct MessageList;
struct Probe;
struct Screen;

constexpr int kGridSize = 101;
constexpr int kSampleSlots = 101;
constexpr int kLevelDirChars = 255;

// Clear modes.
constexpr int kClearAll = 0;
constexpr int kClearLevel = 1;

struct GameWorld {
  Location* locations[kGridSize][kGridSize] = {};
  Location* current = nullptr;
  Font* numberFont = nullptr;
  Font* menuFont = nullptr;
  Font* smallNumberFont = nullptr;
  Font* historyFont = nullptr;
  AObj* player = nullptr;  // the player's behaviour: slot 0 of the current location
  PlayerShipBase* playerShip = nullptr;  // the same object, seen as the ship
  AObj* currentSaver = nullptr;
  int32_t restartRequest = 0;
  MessageList* messages = nullptr;
  Probe* probe = nullptr;
  LevelPlan* levelBuilder = nullptr;
  Cmanager* collision = nullptr;
  Sprite* sprites[kSpriteIds] = {};
  int32_t spriteClass[kSpriteIds] = {};
  int32_t loadStamp = 0;
  SpriteEntry spriteTable[kSpriteIds];
  SpriteIndex spriteIndex;
  Sample* samples[kSampleSlots] = {};
  int32_t sampleVolume[kSampleSlots] = {};
  int32_t lastSample = 0;
  int32_t lastRegistered = 0;
  int32_t lastStandardSprite = 0;
  int32_t lastSprite = 0;
  int32_t row = 0;
  int32_t column = 0;
  int32_t startRow = 0;
  int32_t startColumn = 0;
  PlaneView planes[kPlaneCount];
  int32_t lastAObj = 0;
  int32_t lastObj = 0;

  // Level state.
  char* levelDir = nullptr;  // the level's directory (a buffer of kLevelDirChars + 1)
  int32_t levelIndex = 0;
  int32_t generateFlag = 0;   // 0: the level file is written afresh at every level start
  int32_t panelRedraw = 0;    // asks the status panel to set itself up again
  int32_t levelStarted = 0;
  int32_t missionType = 0;    // 20 keys, 21 monks, 22 generators, 23 pilots, 24 the timed level
  MissionProgress mission;

  int32_t shake = 0;  // screen-shake amplitude in pixels
  MessageWindow* messageWindow = nullptr;
  void* mapBuffer = nullptr;
  Screen* mapScreen = nullptr;

  ~GameWorld();

  // One logic tick of play and one drawn frame of play.
  void Frame();
  void Draw(Screen* screen);
  // Makes (row, column) the current location, carrying the player there.
  void Enter(int row, int column);
  // kClearLevel: the level's sprites, plan and locations; kClearAll: everything.
  void Clear(int mode);

  Location* At(int row, int column) const;
};

extern GameWorld* theWorld;

// Releases the level plan and every location with its behaviours, and forgets the pointers into
// them (current location, player, check-point); the sprites stay. Part of Clear(kClearLevel),
// and the restart's rebuild of the level.
void ReleaseLocations(GameWorld& world);

// Makes the world on the engine heap (every field zero) and releases it again.
GameWorld* NewGameWorld();
void ReleaseGameWorld(GameWorld* world);

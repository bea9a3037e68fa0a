#pragma once
// The state machine above the game. Each logic tick runs Tick, each drawn frame Draw; several
// transitions are decided in Draw, so a change a tick asks for shows in the frame after it.
// Built so far: the loading screen (18), the resources (17) and play (0). Until the menus exist
// the loading ends straight in play of the level chosen on the command line.
#include <cstdint>

class Sprite;
struct LevelList;
struct Screen;

constexpr int kStatePlaying = 0;
constexpr int kStateInGameOptions = 2;
constexpr int kStateResources = 17;
constexpr int kStateLoading = 18;
// Held after a level could not be started and the player chose to stay.
constexpr int kStateNoLevel = 99;

constexpr int kOutcomeNone = 0;
constexpr int kOutcomeAbandoned = 2;
constexpr int kOutcomeCompleted = 3;

// Where the level start of the levels code plugs in (InstallLevelHooks).
struct FrontEndHooks {
  void (*startLevel)(const char* dir, int index) = nullptr;
};
extern FrontEndHooks frontEndHooks;

class FrontEnd {
 public:
  FrontEnd();
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  void Tick();
  void Draw(Screen* screen);

  int32_t state = kStateLoading;
  int32_t outcome = kOutcomeNone;
  LevelList* levels = nullptr;
  LevelList* optionsMenu = nullptr;

 private:
  void ReadMouse();
  void TickLoading();
  void TickResources();
  void TickPlaying();
  void PlayKeys();
  void ToggleMusic();
  void HandleOutcome();
  void DrawBackground(Screen* screen);
  // Starts level `index` when its level file exists; otherwise asks whether to quit.
  bool StartLevelAt(int index);

  Sprite* blackSprite_ = nullptr;
  Sprite* loadingSprite_ = nullptr;
  bool resourcesLoaded_ = false;
  int lastMouseX_ = 0;
  int lastMouseY_ = 0;
};

extern FrontEnd* theFrontEnd;

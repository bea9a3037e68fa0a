#pragma once
// The state machine above the game: the loading screen, the title, the main menu with its load
// list, options and credits, the story text, play with its pause, help, briefing and in-game
// options, and the closing text. Each logic tick runs Tick, each drawn frame Draw; several
// transitions are decided in Draw, so a change a tick asks for shows in the frame after it.
// The screens live in their own files (menu_*.cpp, story_screens.cpp, play_screens.cpp).
#include <cstdint>

class Sprite;
enum class MenuAction : int;
struct LevelList;
struct Screen;

constexpr int kStatePlaying = 0;
constexpr int kStateInGameOptions = 2;
constexpr int kStateTitle = 5;
constexpr int kStateBriefing = 13;
constexpr int kStateHelp = 14;
constexpr int kStateStory = 15;
constexpr int kStateClosing = 16;
constexpr int kStateResources = 17;
constexpr int kStateLoading = 18;
constexpr int kStateMainMenu = 25;
constexpr int kStateOptions = 35;

// Sub-states of the menus (LevelList::subState).
constexpr int kSubList = -1;        // the menu's own list
constexpr int kSubLoadList = 1;     // main menu: the load list
constexpr int kSubControls = 2;     // options: the controls dialog is due
constexpr int kSubMission = 3;      // in-game options: the mission list
constexpr int kSubSaveList = 200;   // in-game options: the save list

constexpr int kOutcomeNone = 0;
constexpr int kOutcomeAbandoned = 2;
constexpr int kOutcomeCompleted = 3;

// The last help page; the help screen counts pages without showing a difference.
constexpr int kLastHelpPage = 2;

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
  // A level (0-based) to play as soon as loading ends, skipping the menus; -1 for the title.
  int32_t warpLevel = -1;

 private:
  // front_end.cpp: loading, level changes and what every screen shares.
  void ReadMouse();
  void TickLoading();
  void TickResources();
  void HandleOutcome();
  void ResetMenus();
  void BackToMainMenu();
  void StepMessageWindow();
  void DrawBlack(Screen* screen);
  void DrawSprite(Screen* screen, const char* name, int x, int y, int frame = 0);
  void DrawPointer(Screen* screen);
  // The frame over the story, closing and credits screens, with its blinking diode.
  void DrawStoryFrame(Screen* screen);
  void DrawHighlight(Screen* screen, int x, int y);
  // The load and save lists (menu_title.cpp): the three slots and "optionsReturn", moved through
  // like any list, drawn over "sprMenuLoad" with the list's icon.
  MenuAction NavigateSlotList(int32_t& selected);
  void DrawSlotList(Screen* screen, int iconFrame, int32_t selected);
  // Starts level `index` when its level file exists; otherwise asks whether to quit.
  bool StartLevelAt(int index);
  void PlayMenuTrack();
  void PlayTrackOfList(int track);

  // play_screens.cpp: play, help, briefing.
  void TickPlaying();
  void PlayKeys();
  void ToggleMusic();
  void TickHelp();
  void TickBriefing();
  void DrawPlaying(Screen* screen);
  void ResumePlay();

  // menu_title.cpp: the title and the main menu with its load list.
  void TickTitle();
  void DrawTitle(Screen* screen);
  void TickMainMenu();
  void TickMainList();
  void AcceptMainItem(int item);
  void TickLoadList();
  void DrawMainMenu(Screen* screen);
  void DrawMainList(Screen* screen);
  void DrawLoadList(Screen* screen);

  // menu_exit.cpp: the exit question over the main menu and the mission list.
  void TickExitQuestion();
  void DrawExitQuestion(Screen* screen);

  // menu_credits.cpp
  void StartCredits();
  void StepCredits();
  void DrawCredits(Screen* screen);

  // menu_options.cpp: both options menus, the mission list and the save list.
  void BuildOptionItems(bool inGame);
  bool AcceptOptionItem(int item);
  void TickOptions();
  void TickInGameOptions();
  void TickInGameList();
  void TickMissionList();
  void TickSaveList();
  void RunControlsDialog();
  void DrawOptions(Screen* screen);
  void DrawInGameOptions(Screen* screen);

  // story_screens.cpp: the story before the first level and the closing text after the last.
  void TickStory();
  void TickClosing();
  void DrawStoryScreen(Screen* screen);
  void DrawStory(Screen* screen);
  void DrawClosing(Screen* screen);

  Sprite* blackSprite_ = nullptr;
  Sprite* loadingSprite_ = nullptr;
  bool resourcesLoaded_ = false;
  int lastMouseX_ = 0;
  int lastMouseY_ = 0;
  int pointerFrame_ = 0;
  int highlightCounter_ = 0;
  int diodeFrames_ = 0;
  bool controlsRequested_ = false;
  // The credits roll: the two title cards, then the scrolling text.
  struct Credits {
    bool overlayActive = false;
    int card = 0;        // 0, 1: the title cards; 2: the scrolling text
    int phase = 0;       // card: 0 fading in, 1 held, 2 fading out
    int level = 255;
    int held = 0;
    float textY = 240.0f;
  } credits_;
};

extern FrontEnd* theFrontEnd;

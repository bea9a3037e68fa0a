#pragma once
// The one window every longer text reaches the player through: notices typed into a sliding
// panel during play, the story and closing texts, and the briefing screen. It also shows the
// status icons, and, as the one object that runs every tick in every state of play, drives the
// ambient sounds, the fourth level's countdown and the drops of the eighth and ninth levels.
#include <cstdint>

#include "world/aobj.h"
#include "world/obj.h"

class Ambient;
struct Screen;

// Modes of a shown text.
constexpr int kWindowNotice = 0;
constexpr int kWindowStory = 2;
constexpr int kWindowBriefing = 3;

// Panel states.
constexpr int kPanelHidden = 0;
constexpr int kPanelSlidingIn = 1;
constexpr int kPanelHolding = 2;
constexpr int kPanelSlidingOut = 3;

// Status records.
constexpr int kStatusPause = 1;
constexpr int kStatusMusic = 2;  // on: the music is off
constexpr int kStatusSync = 3;   // on: synchronised display
constexpr int kStatusToggle = 999;

// The menus' ambient set. It lives beside the levels' sets: the name "music" alone is the folder
// of the music tracks.
constexpr const char* kMenuAmbientSet = "ambient/music";

constexpr int kWindowLines = 26;
constexpr int kWindowLineChars = 449;
constexpr int kWindowTextChars = 9999;

struct StatusRecord {
  int32_t ticks = 0;
  int32_t on = 0;
};

class MessageWindow : public AObj {
 public:
  void Update() override;
  void Start() override;

  void Reset();
  void Show(const char* text, int mode, int unused = 0);
  void ShowStatus(int index, int value);
  void Draw(Screen* screen);
  // Ends its ambient sounds and frees what it made (before the window goes back to the heap).
  void Release();

  Obj* panel = nullptr;  // x, y, state, counter (the fade), kind 201
  Ambient* ambient = nullptr;
  StatusRecord status[10];
  int32_t line = 0;        // the line being typed
  int32_t lineTicks = -1;  // -1 while typing; 100 once the last line is complete
  int32_t mode = kWindowNotice;
  Obj* textPos = nullptr;  // where the typed lines start
  Obj* icons[5] = {};
  int32_t holdTicks = 0;  // ticks the finished text stays; 999 when idle
  int32_t briefingPending = 0;
  int32_t briefingShown = 0;
  int32_t briefingLast = 0;
  int32_t timerY = 0;  // 0: no countdown; else its y position (1..10)
  int32_t calls = 0;   // Update calls since the last reset (the drops' rhythm)
  int32_t announcedSecond = -1;  // the last second of the countdown announced aloud

 private:
  void MakeDrops();
  void CountDown();
  void StepPanel();
  void DrawStatusIcons(Screen* screen);
  void DrawCountdown(Screen* screen);
  void DrawNotice(Screen* screen);
  void DrawStory(Screen* screen);
  void DrawBriefing(Screen* screen);
  // Types the lines 0..line from (x, y); true when the text is complete.
  bool TypeLines(Screen* screen, int x, int y, bool emptyLinesShort);
  void TextComplete(int hold);
};

// Makes the window on the engine heap and starts it.
MessageWindow* NewMessageWindow();
void ReleaseMessageWindow(MessageWindow* window);

// The text currently held (for tests and the story screen).
const char* MessageWindowText();
int MessageWindowLineCount();
const char* MessageWindowLine(int i);

/*
 * Runs the message window. A single file-level TextStore holds the current text and its split
 * lines, and Show, the typing in the draw methods and the exported accessors all share it. Show
 * copies a text in and, for notices, starts the panel sliding in. Update, once per tick, steps the
 * ambient sounds, the drops, the countdown and the panel's slide and hold. Draw shows the icons,
 * the countdown, the notice or story typing and a pending briefing. A text that is typed out calls
 * TextComplete, which sets the hold, and a completed notice on the timed level starts the
 * countdown. Start has to run before Reset, Show, Update or Draw, since it makes the panel, text
 * position and icons those methods use directly.
 */
#include "shell/message_window.h"

#include <cstring>
#include <new>

#include "pendra/screen.h"
#include "shell/front_end_values.h"
#include "shell/typewriter.h"
#include "talvek/plat/text.h"
#include "world/ambient.h"
#include "world/behaviour_classes.h"
#include "world/font.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"
#include "world/text_copy.h"
#include "world/tokens.h"

namespace {

// The notice panel slides right from x -5 in steps of 10 until it reaches this x.
constexpr int kSlideLimit = 170;
constexpr int kTimedLevel = 3;
constexpr int kTicksPerSecond = 24;
// 5 * 60 * 24 = 7200 ticks.
constexpr int kFiveMinutes = 5 * 60 * kTicksPerSecond;

// The text being shown, split into lines, shared by the window's tick and its drawing.
struct TextStore {
  // Each buffer has one extra character for the terminator.
  char text[kWindowTextChars + 1] = {};
  int length = 0;
  char typed[kWindowLines][kWindowLineChars + 1] = {};
  char briefing[kWindowLines][kWindowLineChars + 1] = {};
  // lastLine -1 means there is no line to type.
  int lastLine = -1;
  int slideLimit = kSlideLimit;
  int textHeight = 0;
};

TextStore store;

// Splits a text at "," and "$" into at most kWindowLines lines; the number of lines.
int SplitLines(const char* text, char (&lines)[kWindowLines][kWindowLineChars + 1]) {
  Tokens tokens = WindowLineTokens(text);
  // Lines beyond 26 are dropped, and each line is cut to fit its 450-byte buffer.
  int count = tokens.Count() < kWindowLines ? tokens.Count() : kWindowLines;
  for (int i = 0; i < count; ++i) CopyText(lines[i], sizeof lines[i], tokens[i]);
  return count;
}

int LineHeight(const char* line) { return line[0] != '\0' ? 7 : 2; }

Obj* NewHeapObj() {
  void* block = vqesidvqeMemAlloc(sizeof(Obj));
  // On allocation failure this gives null instead of constructing.
  return block != nullptr ? new (block) Obj() : nullptr;
}

void FreeHeapObj(Obj*& obj) {
  if (obj != nullptr) vqeMemFree(obj);
  // The pointer is nulled, so releasing the same field twice frees once.
  obj = nullptr;
}

const Sprite* SpriteNamed(const char* name) {
  int id = SpriteId(name);
  return theWorld->sprites[id];
}

bool Paused() { return frontEndValues.paused != 0; }

}  // namespace

MessageWindow* NewMessageWindow() {
  MessageWindow* window = NewBehaviour<MessageWindow>();
  // Start runs only when the behaviour was created.
  if (window != nullptr) window->Start();
  return window;
}

void ReleaseMessageWindow(MessageWindow* window) {
  if (window == nullptr) return;
  window->Release();
  ReleaseBehaviour(window);
}

const char* MessageWindowText() { return store.text; }
int MessageWindowLineCount() { return store.lastLine + 1; }
const char* MessageWindowLine(int i) { return i >= 0 && i <= store.lastLine ? store.typed[i] : ""; }

void MessageWindow::Start() {
  panel = NewHeapObj();
  panel->y = 2000;
  panel->flags = kObjInUse | kKindShaded;
  textPos = NewHeapObj();
  for (Obj*& icon : icons) icon = NewHeapObj();
  for (StatusRecord& record : status) record = StatusRecord{};
  ambient = new Ambient;
  ambient->init(kMenuAmbientSet);
  // The store is file-level, so starting a window clears any text left by an earlier one.
  store = TextStore{};
  line = 0;
  lineTicks = -1;
  mode = kWindowNotice;
  holdTicks = 400;
  timerY = 0;
  announcedSecond = -1;
}

void MessageWindow::Release() {
  delete ambient;
  ambient = nullptr;
  FreeHeapObj(panel);
  FreeHeapObj(textPos);
  for (Obj*& icon : icons) FreeHeapObj(icon);
}

void MessageWindow::Reset() {
  panel->counter = 0;
  panel->y = 1000;
  // With the panel hidden, the next Show restarts the typing even for the same text.
  panel->state = kPanelHidden;
  line = 0;
  lineTicks = -1;
  mode = kWindowNotice;
  briefingPending = briefingShown = briefingLast = 0;
  holdTicks = 999;
  timerY = 0;
  calls = 0;
  announcedSecond = -1;
}

void MessageWindow::Show(const char* text, int mode_, int) {
  if (text == nullptr) text = "";
  // A briefing only fills the briefing lines and sets briefingPending. That holds Update back and
  // makes the next Draw show the briefing once.
  if (mode_ == kWindowBriefing) {
    CopyText(store.text, sizeof store.text, text);
    briefingLast = SplitLines(text, store.briefing) - 1;
    briefingShown = 0;
    briefingPending = 3;
    return;
  }
  // The same text while it is on screen goes on typing where it is.
  if (std::strcmp(text, store.text) != 0 || panel->state == kPanelHidden) {
    if (theWorld->historyFont != nullptr) TypewriterReset(*theWorld->historyFont, nullptr);
    CopyText(store.text, sizeof store.text, text);
    store.length = static_cast<int>(std::strlen(store.text));
    // A new text resets the typewriter, starts the fade counter at 255 and sums the line heights
    // for the panel's placement.
    holdTicks = 0;
    panel->state = kPanelSlidingIn;
    panel->counter = 255;
    panel->x = -5;
    store.lastLine = SplitLines(text, store.typed) - 1;
    store.slideLimit = kSlideLimit;
    store.textHeight = 0;
    for (int i = 0; i <= store.lastLine; ++i) store.textHeight += LineHeight(store.typed[i]);
  }
  line = 0;
  lineTicks = -1;
  mode = mode_;
  // Story texts type at (30, 20) and hold for 600. Notices hold for 500 and play the window sound.
  if (mode == kWindowStory) {
    textPos->x = 30;
    textPos->y = 20;
    holdTicks = 600;
  }
  if (mode == kWindowNotice) {
    holdTicks = 500;
    PlaySound("okno01");
  }
  // The panel's bottom stays at 192 whatever the number of lines: "Hello", "", "World" give 16, so
  // y is 176.
  panel->y = 192 - store.textHeight;
}

void MessageWindow::ShowStatus(int index, int value) {
  if (index < 0 || index >= 10) return;
  // The icon shows for 100 unpaused draws. kStatusToggle inverts the on flag, and any other value
  // is stored as given.
  status[index].ticks = 100;
  status[index].on = value == kStatusToggle ? !status[index].on : value;
}

// --- the tick ---------------------------------------------------------------------------------

void MessageWindow::Update() {
  // calls counts every Update, including paused ones, so the drops go on during a pause.
  ++calls;
  MakeDrops();
  if (ambient != nullptr && theWorld->playerShip != nullptr) ambient->Step();
  CountDown();
  // The drops and the countdown have already run, so a pause or a pending briefing freezes only
  // the panel and the story.
  if (briefingPending != 0 || Paused()) return;
  if (mode == kWindowNotice) {
    StepPanel();
  } else if (mode == kWindowStory) {
    textPos->x = 10;
    textPos->y = 10;
    briefingShown = 1;
  }
}

void MessageWindow::MakeDrops() {
  // Only level indexes 7 and 8 get drops. A drop on plane 1 comes every third call and one on
  // plane 3 every eighth, at a random x 0..319, 50 above the top.
  if (theWorld->levelIndex != 7 && theWorld->levelIndex != 8) return;
  auto drop = [](int plane, int counter) {
    SpawnBehaviour("OCGlut", [&] {
      return CreateObjAfter(plane, plat::text::Rand() % 320, -50, "sprblack", 0, 0, 0, counter, 0, nullptr);
    });
  };
  if (calls % 3 == 0) drop(1, 1);
  if (calls % 8 == 0) drop(3, 3);
}

void MessageWindow::CountDown() {
  // The countdown only runs once timerY is set. At 0 the value becomes -1, so the bomb is spawned
  // just once.
  if (theWorld->levelIndex != kTimedLevel || timerY == 0) return;
  int32_t& left = theWorld->mission.values[0];
  if (left > 0) {
    --left;
  } else if (left == 0) {
    left = -1;
    SpawnBehaviour("OCWybuchBomb", [] { return CreateObjFull(4, 0, 0, "sprblack", 1, 0, 0, 0, 1); });
  }
}

void MessageWindow::StepPanel() {
  switch (panel->state) {
    case kPanelSlidingIn:
      // From -5 the panel reaches 175 after 18 steps and is clamped to 170. The text then starts
      // at x 10 on the panel's y.
      panel->x += 10;
      if (panel->x >= store.slideLimit) {
        panel->x = store.slideLimit;
        panel->state = kPanelHolding;
        textPos->x = 10;
        textPos->y = panel->y;
      }
      break;
    case kPanelHolding:
      // The hold counts down from Show's value. TextComplete replaces it with 80 when the typing
      // ends.
      if (--holdTicks <= 0) {
        holdTicks = 99;
        panel->state = kPanelSlidingOut;
        PlaySound("okno01");
      }
      break;
    case kPanelSlidingOut:
      // The panel and the text move left together: from 170 the panel reaches 0 in 17 steps and is
      // hidden on the next tick.
      if (panel->x >= 1) {
        panel->x -= 10;
        textPos->x -= 10;
      } else {
        panel->state = kPanelHidden;
      }
      break;
    default:
      // Hidden: the fade runs out and the panel is put away.
      panel->counter += 20;
      if (panel->counter >= 255) {
        panel->counter = 255;
        panel->y = 1000;
      }
      break;
  }
}

// --- drawing ----------------------------------------------------------------------------------

void MessageWindow::Draw(Screen* screen) {
  if (screen == nullptr) return;
  // The icons show only in notice mode with no briefing pending. The notice itself shows only
  // while the panel is not hidden.
  if (mode == kWindowNotice && briefingPending == 0) DrawStatusIcons(screen);
  DrawCountdown(screen);
  if (mode == kWindowNotice && panel->state > kPanelHidden) DrawNotice(screen);
  if (mode == kWindowStory) DrawStory(screen);
  // DrawBriefing clears briefingPending, so the briefing shows for one draw and Update resumes on
  // the next tick.
  if (briefingPending != 0 && briefingShown == 0) DrawBriefing(screen);
}

void MessageWindow::DrawStatusIcons(Screen* screen) {
  const Sprite* sprite = SpriteNamed("sprIcons");
  auto countDown = [](StatusRecord& record) {
    // Icon time passes only while unpaused, so an icon stays up through a pause.
    if (!Paused() && record.ticks > 0) --record.ticks;
  };
  StatusRecord& music = status[kStatusMusic];
  if (music.ticks != 0) {
    icons[kStatusMusic]->frame = music.on != 0 ? 2 : 1;
    screen->draw(245, 180, sprite, icons[kStatusMusic]->frame, 0, 0);
    countDown(music);
  }
  StatusRecord& sync = status[kStatusSync];
  if (sync.ticks != 0) {
    icons[kStatusSync]->frame = sync.on != 0 ? 3 : 4;
    screen->draw(265, 180, sprite, icons[kStatusSync]->frame, 0, 0);
    countDown(sync);
  }
  if (Paused()) screen->draw(280, 180, sprite, icons[kStatusPause]->frame = 0, 0, 0);
}

void MessageWindow::DrawCountdown(Screen* screen) {
  if (theWorld->levelIndex != kTimedLevel) return;
  int32_t& left = theWorld->mission.values[0];
  // The value is capped at 7200 ticks, so a larger stored value shows as 5:00.
  if (left > kFiveMinutes) left = kFiveMinutes;
  // A countdown restored with the level (a restart at a check-point) goes on.
  if (timerY == 0 && left != 0 && left < kFiveMinutes - 10) timerY = 2;
  if (timerY == 0 || theWorld->historyFont == nullptr) return;
  theWorld->missionType = 24;
  // 1500 ticks give 62 seconds, which is 1 minute and 2 seconds, drawn as "1*02". A spent
  // countdown (-1) shows 0.
  int seconds = left > 0 ? left / kTicksPerSecond : 0;
  int minutes = seconds / 60;
  seconds %= 60;
  // Each announcement plays once, since announcedSecond stops it from repeating for the next 23
  // ticks of the same second.
  if (minutes == 0 && (seconds == 10 || seconds == 3) && announcedSecond != seconds) {
    announcedSecond = seconds;
    PlaySound(seconds == 10 ? "comp_10sec" : "comp_3sec");
  }
  DrawText(*theWorld->historyFont, 150, timerY - 3, screen, seconds < 10 ? "%d*0%d" : "%d*%d", minutes, seconds);
  // The timer moves down from y 2 to 10, one pixel per draw.
  if (timerY < 10) ++timerY;
}

void MessageWindow::DrawNotice(Screen* screen) {
  screen->draw(panel->x, panel->y, SpriteNamed("sprMenuMsg"), 0, kShadeFlag, 45);
  if (panel->state < kPanelHolding) return;
  // lineTicks < 1 makes the completion act once. On the timed level the first completed notice
  // starts the 7200-tick countdown.
  if (TypeLines(screen, textPos->x, textPos->y + 11, true) && lineTicks < 1) {
    TextComplete(80);
    if (theWorld->levelIndex == kTimedLevel && timerY == 0) {
      theWorld->mission.values[0] = kFiveMinutes;
      timerY = 2;
      PlaySound("comp_5min");
    }
  }
}

void MessageWindow::DrawStory(Screen* screen) {
  // Story text types at the fixed place (76, 24) and holds for 50.
  if (TypeLines(screen, 76, 24, false) && lineTicks < 1) TextComplete(50);
}

void MessageWindow::TextComplete(int hold) {
  lineTicks = 100;
  holdTicks = hold;
}

bool MessageWindow::TypeLines(Screen* screen, int x, int y, bool emptyLinesShort) {
  Font* font = theWorld->historyFont;
  if (font == nullptr) return false;
  if (store.lastLine < 0) return true;
  font->target = screen;
  // After TextComplete sets lineTicks to 100, the lines are redrawn as finished instead of typed.
  bool typing = lineTicks < 1;
  TypewriterNextFrame(typing);
  int first = 0;
  bool complete = false;
  // Lines up to the current one are drawn. When the current line is typed out, the next draw moves
  // on to the following line, and after the last line the text is complete. first accumulates the
  // characters of earlier lines, giving each line's offset in the whole text.
  for (int i = 0; i <= line && i <= store.lastLine; ++i) {
    const char* text = store.typed[i];
    int how = i < line ? kLineDone : typing ? kLineTyping : kLineLastDone;
    bool typedOut = TypewriterDraw(*font, x, y, first, text, how);
    if (i == line && typedOut) {
      if (line < store.lastLine) ++line;
      else complete = true;
    }
    y += emptyLinesShort ? LineHeight(text) : 7;
    first += static_cast<int>(std::strlen(text));
  }
  if (TypewriterTyped()) PlaySound("pisanie_maszyny");
  return complete;
}

void MessageWindow::DrawBriefing(Screen* screen) {
  screen->draw(0, 0, SpriteNamed("sprMenuBriefing"), 0, kShadeFlag, 90);
  const Font* font = theWorld->menuFont;
  for (int i = 0; font != nullptr && i <= briefingLast; ++i)
    DrawPlainText(*font, (320 - PlainTextWidth(*font, store.briefing[i])) / 2, 23 + 10 * i, screen,
                  store.briefing[i]);
  briefingPending = 0;
}

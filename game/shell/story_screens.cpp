// The story typed before the first level of a new game, and the closing text after the last.
#include "murrel/input.h"
#include "murrel/key_codes.h"
#include "pendra/screen.h"
#include "pendra/video.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/menu_list.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/message_list.h"

namespace {

constexpr int kClosingTicks = 650;
constexpr int kTextComplete = 100;  // the window's lineTicks once the last line is typed

// Back, Enter or a click cut the text short (Ctrl does not: it is the usual fire key).
bool SkipStruck() { return MenuBack() || Kbd::struck(murrel::key::Enter) != 0 || MenuClick(); }

}  // namespace

void FrontEnd::TickStory() {
  MessageWindow* window = theWorld->messageWindow;
  int32_t& sub = levels->subState;
  if (sub == kSubList) {
    if (window != nullptr) window->Show(MessageText("textHISTORY"), kWindowStory);
    sub = 1;
  } else if (sub == 1 && window != nullptr && window->lineTicks == kTextComplete && --window->holdTicks <= 0) {
    sub = 2;
  } else if (sub == 1 && window == nullptr) {
    sub = 2;
  }
  if (sub == 2 || SkipStruck()) {
    pendingRelease = 3;
    frontEndValues.command = 2;
  }
  StepMessageWindow();
}

void FrontEnd::TickClosing() {
  MessageWindow* window = theWorld->messageWindow;
  int32_t& sub = levels->subState;
  if (sub == kSubList) {
    if (window != nullptr) window->Show(MessageText("textEndGame"), kWindowStory);
    PlayTrackOfList(levels->endTrack);
    sub = 1;
  } else if (sub == 1 && ++frontEndValues.screenTicks > kClosingTicks) {
    sub = 2;
  }
  if (sub == 2 || SkipStruck()) {
    pendingRelease = 1;
    frontEndValues.command = 2;
  }
  StepMessageWindow();
}

void FrontEnd::DrawStoryScreen(Screen* screen) {
  DrawSprite(screen, "sprMenuHistory", 0, 0);
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Draw(screen);
  DrawStoryFrame(screen);
}

void FrontEnd::DrawStory(Screen* screen) {
  DrawStoryScreen(screen);
  if (frontEndValues.command != 2) return;
  frontEndValues.command = 0;
  state = kStateMainMenu;
  frontEndValues.fromMenu = 1;
  levels->subState = kSubList;
  if (StartLevelAt(frontEndValues.levelIndex) && settings.lowDetail != 0) frontEndValues.lowDetailLater = 1;
}

void FrontEnd::DrawClosing(Screen* screen) {
  DrawStoryScreen(screen);
  if (frontEndValues.command != 2) return;
  frontEndValues.command = 0;
  BackToMainMenu();
  PlayMenuTrack();
  pendingRelease = 1;
}

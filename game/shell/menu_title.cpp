// The title picture and the main menu with its load list.
#include <algorithm>
#include <array>

#include "pendra/cd.h"
#include "pendra/screen.h"
#include "pendra/video.h"
#include "loader/level_start.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/menu_list.h"
#include "shell/saved_games.h"
#include "shell/settings.h"
#include "world/font.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/message_list.h"

namespace {

// screenTicks is counted only in sub-state 1, so the title's time starts when it is first shown.
constexpr int kTitleTicks = 168;  // the title stays until the count passes this

enum MainItem { kItemStart, kItemLoad, kItemOptions, kItemCredits, kItemExit };
constexpr const char* kMainKeys[] = {"menuStart", "menuLoad", "menuOptions", "menuCredits", "menuExit"};
// The captions are painted in the menu picture; these are their places and mouse areas.
constexpr MenuArea kMainAreas[] = {
    {23, 18, 173, 46}, {38, 55, 188, 83}, {62, 91, 212, 119}, {84, 127, 234, 155}, {119, 165, 269, 193}};
// Each x is the left edge of its caption's area, and each y is 15 below the area's top.
// DrawMainList draws the highlight at (x - 10, y - 15), so it lines up with the area's top.
constexpr int kMainX[] = {23, 38, 62, 84, 119};
constexpr int kMainY[] = {33, 70, 106, 142, 180};

// The load and save lists.
constexpr int kSlotTop = 30;
// Slot rows start at y 30 + 28 * slot. The Return row follows the last slot.
constexpr int kSlotHeight = 28;
constexpr int kSlotColumn = 50;
// The name goes at x 50, and the time and date of a save at x 150.
constexpr int kSlotTimeColumn = 150;

// The five areas do not overlap vertically, so at most one contains the pointer. The gaps between
// rows give -1.
int PointedMainItem() {
  for (int item = 0; item <= kItemExit; ++item)
    if (kMainAreas[item].Contains(frontEndValues.mouseX, frontEndValues.mouseY)) return item;
  return -1;
}

}  // namespace

// --- title ------------------------------------------------------------------------------------

void FrontEnd::TickTitle() {
  // Entering the title sets command 1 and moves to sub-state 1. State 1 waits for the tick count,
  // Escape or a click. State 2 sets command 2, which the draw turns into the main menu.
  int32_t& sub = levels->subState;
  if (sub == kSubList) {
    pendingRelease = 2;
    frontEndValues.command = 1;
    sub = 1;
  } else if (sub == 1 && ++frontEndValues.screenTicks > kTitleTicks) {
    sub = 2;
  }
  if (sub == 1 && (MenuBack() || MenuClick())) sub = 2;
  if (sub == 2) {
    pendingRelease = 1;
    frontEndValues.command = 2;
    sub = kSubList;
  }
}

void FrontEnd::DrawTitle(Screen* screen) {
  DrawBlack(screen);
  DrawSprite(screen, "sprMenuTytul1", 0, 0);
  // Command 1 only needs consuming here. Command 2 leaves the title and sets fromMenu, which
  // DrawMainMenu reads once.
  if (frontEndValues.command == 1) frontEndValues.command = 0;
  if (frontEndValues.command == 2) {
    frontEndValues.command = 0;
    state = kStateMainMenu;
    frontEndValues.fromMenu = 1;
  }
}

// --- main menu --------------------------------------------------------------------------------

void FrontEnd::TickMainMenu() {
  StepMessageWindow();
  // Only one part runs each tick, in this order: the exit question, the credits, the load list,
  // then the main list.
  if (frontEndValues.exitAsk != 0) {
    TickExitQuestion();
  } else if (frontEndValues.creditsOn != 0) {
    StepCredits();
  } else if (levels->subState == kSubLoadList) {
    TickLoadList();
  } else {
    TickMainList();
  }
}

void FrontEnd::TickMainList() {
  ClearItems();
  for (const char* key : kMainKeys) AddItem(key);
  MenuAction action = NavigateList(levels->selected, PointedMainItem());
  const Font* font = theWorld->menuFont;
  // The cursor's x follows the selected caption's width plus 20 and is recomputed every tick.
  if (font != nullptr) levels->cursorX = PlainTextWidth(*font, ItemText(levels->selected)) + 20;
  if (action == MenuAction::Back) frontEndValues.exitAsk = 1;
  if (action == MenuAction::Accept) AcceptMainItem(levels->selected);
}

void FrontEnd::AcceptMainItem(int item) {
  switch (item) {
    // Start, Load and Options only set commands 3, 1 and 2. DrawMainList acts on them after this
    // tick.
    case kItemStart:
      pendingRelease = 3;
      frontEndValues.command = 3;
      return;
    case kItemLoad:
      pendingRelease = 3;
      frontEndValues.command = 1;
      return;
    case kItemOptions:
      pendingRelease = 3;
      frontEndValues.command = 2;
      return;
    case kItemCredits: StartCredits(); return;
    // The default case covers Exit and any out-of-range index, and asks the exit question.
    default: frontEndValues.exitAsk = 1; return;
  }
}

MenuAction FrontEnd::NavigateSlotList(int32_t& selected) {
  ClearItems();
  for (int slot = 0; slot < kSaveSlots; ++slot) AddItemText(SlotCaption(slot).c_str());
  AddItem("optionsReturn");
  // The area grows with the list: with six entries (itemCount 5) it ends at y 40 + 140 = 180.
  MenuArea area{51, 26, 199, 40 + kSlotHeight * frontEndValues.itemCount};
  return NavigateList(selected, PointedItem(area, kSlotTop, kSlotHeight));
}

void FrontEnd::TickLoadList() {
  MenuAction action = NavigateSlotList(levels->selected);
  // Back or the Return row use command 1, which DrawLoadList turns into a return to the main list
  // with Load selected.
  bool leave = action == MenuAction::Back || (action == MenuAction::Accept && levels->selected >= kSaveSlots);
  if (leave) {
    pendingRelease = 3;
    frontEndValues.command = 1;
    return;
  }
  // Accepting an empty slot does nothing more, though NavigateList has already played the accept
  // sound.
  if (action != MenuAction::Accept || SlotIsEmpty(levels->selected)) return;
  ResumeSavedGame(0, levels->selected);
  // The low-detail setting is applied after the save is resumed, and the sub-state is reset so the
  // next menu visit opens on the main list.
  Video::set_low_detail_level(settings.lowDetail);
  levels->subState = kSubList;
  state = kStatePlaying;
}

void FrontEnd::DrawMainMenu(Screen* screen) {
  if (frontEndValues.fromMenu == 1) {
    frontEndValues.fromMenu = 0;
    // Arriving from the title sets pendingRelease to 2, but a 1 already pending is kept.
    if (pendingRelease != 1) pendingRelease = 2;
  }
  if (levels->subState == kSubLoadList) DrawLoadList(screen);
  else DrawMainList(screen);
  if (frontEndValues.exitAsk != 0) DrawExitQuestion(screen);
  if (frontEndValues.creditsOn != 0) DrawCredits(screen);
  else DrawPointer(screen);
}

void FrontEnd::DrawMainList(Screen* screen) {
  // The selection is clamped so it stays a valid index into kMainX and kMainY. Frame 5 is drawn
  // first, then the frame of the selected item over it.
  int item = std::clamp(levels->selected, 0, static_cast<int32_t>(kItemExit));
  DrawSprite(screen, "sprMenuM", 160, 100, 5);
  DrawSprite(screen, "sprMenuM", 160, 100, item);
  DrawHighlight(screen, kMainX[item] - 10, kMainY[item] - 15);
  switch (frontEndValues.command) {
    case 1:
      frontEndValues.command = 0;
      levels->subState = kSubLoadList;
      levels->selected = 0;
      return;
    case 2:
      frontEndValues.command = 0;
      state = kStateOptions;
      return;
    case 3:
      frontEndValues.command = 0;
      state = kStateStory;
      // A story start resets the sub-state, plays the track and restarts screenTicks.
      levels->subState = kSubList;
      PlayTrackOfList(levels->historyTrack);
      frontEndValues.screenTicks = 0;
      return;
    default: return;
  }
}

void FrontEnd::DrawSlotList(Screen* screen, int iconFrame, int32_t selected) {
  DrawSprite(screen, "sprMenuLoad", 0, 0);
  DrawSprite(screen, "sprMenuIcoLS", 20, 190, iconFrame);
  // The highlight is one pixel above the row's text: slot 2 gives y 2 * 28 + 29 = 85. Selecting
  // Return puts it on the row where the Return caption is drawn.
  DrawHighlight(screen, 42, selected * kSlotHeight + kSlotTop - 1);
  frontEndValues.lineTop = kSlotTop;
  frontEndValues.lineHeight = kSlotHeight;
  const Font* menu = theWorld->menuFont;
  const Font* numbers = theWorld->smallNumberFont;
  // Without a menu font nothing is drawn. Without the number font only the names are drawn.
  for (int slot = 0; slot < kSaveSlots && menu != nullptr; ++slot) {
    int y = kSlotTop + slot * kSlotHeight;
    SlotTexts texts = SlotCaptionTexts(slot);
    DrawPlainText(*menu, kSlotColumn, y, screen, texts.name.c_str());
    if (numbers == nullptr) continue;
    // The time goes 3 pixels above the name's y, and the date 7 below it.
    DrawPlainText(*numbers, kSlotTimeColumn, y - 3, screen, texts.time.c_str());
    DrawPlainText(*numbers, kSlotTimeColumn, y + 7, screen, texts.date.c_str());
  }
  if (menu != nullptr)
    DrawPlainText(*menu, kSlotColumn, kSlotTop + kSaveSlots * kSlotHeight, screen, MessageText("optionsReturn"));
}

void FrontEnd::DrawLoadList(Screen* screen) {
  DrawSlotList(screen, 0, levels->selected);
  if (frontEndValues.command == 1) {
    frontEndValues.command = 0;
    levels->subState = kSubList;
    levels->selected = kItemLoad;
  }
}

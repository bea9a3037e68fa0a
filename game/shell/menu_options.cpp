// The options menu of the main menu and the one of play, with the mission list, the save list
// and the controls dialog.
#include <cstdio>

#include "pendra/cd.h"
#include "pendra/screen.h"
#include "pendra/sound.h"
#include "pendra/video.h"
#include "quillon/dlg_configuration.h"
#include "quillon/reg_data.h"
#include "murrel/eem.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/menu_list.h"
#include "shell/saved_games.h"
#include "shell/settings.h"
#include "talvek/sdl/window.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/message_list.h"

namespace {

// In the main menu's options list, index 3 is "optionsReturn", which AcceptOptionItem does not
// take. Accepting it therefore leaves the list.
enum OptionItem { kItemDisplay, kItemSound, kItemControls, kItemMission };
enum MissionItem { kItemRestart, kItemSave, kItemAbort, kItemQuit, kItemMissionReturn };
// The order of these keys matches MissionItem, so the selected index names the action.
constexpr const char* kMissionKeys[] = {"optionsMission_RESTART", "optionsMission_SAVE", "optionsMission_ABORT",
                                        "optionsMission_QUIT", "optionsReturn"};

constexpr int kOptionsTop = 56;
constexpr int kInGameTop = 31;
constexpr int kOptionsLine = 25;
constexpr int kVolumeStep = 10;

// The mouse area grows by one line per caption: with four items (itemCount 3) it ends at y 66 + 75
// = 141.
MenuArea OptionsArea() { return {-1, 52, 160, 66 + kOptionsLine * frontEndValues.itemCount}; }
MenuArea InGameArea() { return {1, 27, 159, 41 + kOptionsLine * frontEndValues.itemCount}; }

// The volume goes 0, 10, … 100, and then 110 wraps to 0. The engine takes 0..65535, so 50 becomes
// 50 * 65535 / 100 = 32767.
void NextSoundVolume() {
  settings.soundVolume += kVolumeStep;
  if (settings.soundVolume > 100) settings.soundVolume = 0;
  Sounds::set_sound_volume(settings.soundVolume * 65535 / 100);
}

// Command 1 is acted on by the draw functions. DrawOptions returns to the main menu, and
// DrawInGameOptions picks the next sub-state from the current one.
void LeaveList() {
  pendingRelease = 3;
  frontEndValues.command = 1;
}

}  // namespace

void FrontEnd::BuildOptionItems(bool inGame) {
  ClearItems();
  // The captions are rebuilt every tick, so a toggle or volume change shows at once. A volume of
  // 40 reads as the caption followed by " 40p".
  AddItem(settings.lowDetail != 0 ? "optionsDisplayOff" : "optionsDisplay");
  char sound[kItemChars];
  std::snprintf(sound, sizeof sound, "%s %dp", MessageText("optionsSound"), settings.soundVolume);
  AddItemText(sound);
  AddItem("optionsControls");
  if (inGame) AddItem("optionsMission");
  AddItem("optionsReturn");
}

// The items both options menus share; false for the others.
bool FrontEnd::AcceptOptionItem(int item) {
  switch (item) {
    case kItemDisplay: settings.lowDetail ^= 1; return true;
    case kItemSound: NextSoundVolume(); return true;
    case kItemControls:
      // The dialog itself runs from the next tick's handler. Meanwhile the flag keeps the draw
      // functions from showing the game's pointer.
      optionsMenu->subState = kSubControls;
      controlsRequested_ = true;
      return true;
    default: return false;
  }
}

void FrontEnd::RunControlsDialog() {
  // The flag is cleared first so the dialog runs once per request. The system cursor is shown only
  // while the dialog is open. Afterwards Eem is stopped and started again and the settings go to
  // the registry, before the list returns and the mouse is read again.
  controlsRequested_ = false;
  plat::sdl::ShowCursor(true);
  DlgConfiguration();
  CopyControlWords();
  Eem::complete();
  Eem::stop();
  Eem::start();
  Eem::read();
  plat::sdl::ShowCursor(false);
  RegData::ToRegistry();
  optionsMenu->subState = kSubList;
  ReadMouse();
}

// --- options of the main menu -----------------------------------------------------------------

void FrontEnd::TickOptions() {
  StepMessageWindow();
  // The dialog takes the place of this tick's list handling.
  if (optionsMenu->subState == kSubControls && controlsRequested_) {
    RunControlsDialog();
    return;
  }
  BuildOptionItems(false);
  MenuAction action = NavigateList(optionsMenu->selected, PointedItem(OptionsArea(), kOptionsTop, kOptionsLine));
  if (action == MenuAction::Back) LeaveList();
  // An item that AcceptOptionItem does not take, such as Return at index 3, leaves the menu.
  if (action == MenuAction::Accept && !AcceptOptionItem(optionsMenu->selected)) LeaveList();
}

void FrontEnd::DrawOptions(Screen* screen) {
  DrawSprite(screen, "sprMenuOpcje", 0, 0);
  DrawItems(screen, 10, kOptionsTop, kOptionsLine);
  DrawHighlight(screen, 8, kOptionsTop - 1 + kOptionsLine * optionsMenu->selected);
  if (!controlsRequested_) DrawPointer(screen);
  // The state change is made in the draw, after the tick that set command 1, and it clears the
  // command so it acts once.
  if (frontEndValues.command == 1) {
    frontEndValues.command = 0;
    state = kStateMainMenu;
  }
}

// --- options of play --------------------------------------------------------------------------

void FrontEnd::TickInGameOptions() {
  // While the exit question is open it takes all the input.
  if (frontEndValues.exitAsk != 0) {
    TickExitQuestion();
    return;
  }
  switch (optionsMenu->subState) {
    case kSubMission: TickMissionList(); return;
    case kSubSaveList: TickSaveList(); return;
    case kSubControls:
      if (controlsRequested_) {
        RunControlsDialog();
        return;
      }
      // Without a pending request, the controls state behaves as the list.
      [[fallthrough]];
    default: TickInGameList(); return;
  }
}

void FrontEnd::TickInGameList() {
  BuildOptionItems(true);
  MenuAction action = NavigateList(optionsMenu->selected, PointedItem(InGameArea(), kInGameTop, kOptionsLine));
  if (action == MenuAction::Back) {
    ResumePlay();
    return;
  }
  // Only Mission (index 3) and Return (index 4) get past AcceptOptionItem. Mission goes on to the
  // mission list through command 1, and Return resumes play.
  if (action != MenuAction::Accept || AcceptOptionItem(optionsMenu->selected)) return;
  if (optionsMenu->selected == kItemMission) LeaveList();
  else ResumePlay();
}

void FrontEnd::TickMissionList() {
  ClearItems();
  for (const char* key : kMissionKeys) AddItem(key);
  MenuAction action = NavigateList(optionsMenu->selected, PointedItem(InGameArea(), kInGameTop, kOptionsLine));
  // Back here uses command 1, which the draw turns into a return to the options list with Mission
  // selected.
  if (action == MenuAction::Back) {
    LeaveList();
    return;
  }
  if (action != MenuAction::Accept) return;
  switch (optionsMenu->selected) {
    case kItemRestart:
      optionsMenu->subState = kSubList;
      // The level is cleared and started again at the stored index. Play resumes only if the start
      // succeeds.
      theWorld->Clear(kClearLevel);
      if (StartLevelAt(frontEndValues.levelIndex)) ResumePlay();
      return;
    case kItemSave:
      // Command 2 makes the draw open the save list with slot 0 selected.
      pendingRelease = 3;
      frontEndValues.command = 2;
      return;
    case kItemAbort:
      // Command 10 makes the draw mark the mission abandoned and start the menu track.
      pendingRelease = 1;
      frontEndValues.command = 10;
      return;
    case kItemQuit: frontEndValues.exitAsk = 1; return;
    default: LeaveList(); return;
  }
}

void FrontEnd::TickSaveList() {
  MenuAction action = NavigateSlotList(optionsMenu->selected);
  // The save list holds kSaveSlots slots and then Return at index kSaveSlots. Choosing Return or
  // pressing back leaves through command 1, which returns to the mission list with Save selected.
  if (action == MenuAction::Back || (action == MenuAction::Accept && optionsMenu->selected >= kSaveSlots)) {
    LeaveList();
    return;
  }
  if (action != MenuAction::Accept) return;
  // The chosen slot is written and the settings stored, then the list state is restored before
  // play resumes.
  SaveToSlot(optionsMenu->selected);
  StoreSettings();
  optionsMenu->subState = kSubList;
  ResumePlay();
}

void FrontEnd::DrawInGameOptions(Screen* screen) {
  int32_t& sub = optionsMenu->subState;
  if (sub == kSubSaveList) {
    DrawSlotList(screen, 1, optionsMenu->selected);
  } else {
    DrawSprite(screen, "sprMenuOpcje", 0, 0);
    DrawItems(screen, 10, kInGameTop, kOptionsLine);
    DrawHighlight(screen, 8, kInGameTop - 1 + kOptionsLine * optionsMenu->selected);
  }
  if (frontEndValues.exitAsk != 0) DrawExitQuestion(screen);
  if (!controlsRequested_) DrawPointer(screen);
  int command = frontEndValues.command;
  // Command 0 means nothing is pending. kCommandQuit is left set here rather than cleared.
  if (command == 0 || command == kCommandQuit) return;
  frontEndValues.command = 0;
  if (command == 2) {
    sub = kSubSaveList;
    optionsMenu->selected = 0;
  } else if (command == 10) {
    outcome = kOutcomeAbandoned;
    PlayMenuTrack();
  } else if (sub == kSubList || sub == kSubControls) {
    sub = kSubMission;
    optionsMenu->selected = 0;
  } else if (sub == kSubMission) {
    sub = kSubList;
    optionsMenu->selected = kItemMission;
  } else {
    sub = kSubMission;
    optionsMenu->selected = kItemSave;
  }
}

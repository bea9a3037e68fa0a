// The resume from a saved game: the slot's level (started first when resuming from the menus),
// rebuilt with the slot's collected items, and the ship at the slot's check-point location.
#include "loader/level_start.h"

#include <algorithm>

#include "loader/level_setup.h"
#include "player/save_draft.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "world/ambient.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/warnings.h"

namespace {

constexpr int kResumeCheckPointY = -55;
constexpr int kResumeX = 160;
constexpr int kResumeY = 55;

const LevelList* Levels() { return theFrontEnd != nullptr ? theFrontEnd->levels : nullptr; }

bool IsListedLevel(int level) {
  const LevelList* levels = Levels();
  return levels != nullptr && level >= 0 && level <= levels->lastLevel;
}

// Modes 0 and 1: the slot's level is started as a new level would be.
void StartSlotLevel(int level) {
  const LevelEntry& entry = Levels()->levels[level];
  theWorld->Clear(kClearLevel);
  ResetMissionProgress();
  SetLevel(entry.dir, level);
  MessageWindow* window = theWorld->messageWindow;
  if (window != nullptr && window->ambient != nullptr) window->ambient->init(entry.ambient);
  PlayLevelTrack(level);
  BuildStartedLevel();
}

// The collected items as the slot keeps them; each counts as present.
void TakeProgressFrom(const SaveSlot& saved) {
  MissionProgress& mission = theWorld->mission;
  mission.lastIndex = std::clamp(saved[kSlotProgressWord], -1, kSlotItemWords - 1);
  mission.lastKind = saved[kSlotMissionKindWord];
  for (int i = 0; i <= mission.lastIndex; ++i) {
    mission.values[i] = saved[kSlotItemsWord + i];
    mission.present[i] = 1;
  }
}

}  // namespace

void ResumeSavedGame(int mode, int slot) {
  GameWorld& world = *theWorld;
  if (world.levelIndex == -1 && world.levelStarted == 0) {
    world.panelRedraw = 1;
    world.levelStarted = 1;
  }
  if (slot < 0 || slot >= kSaveSlots || SlotIsEmpty(slot)) return;
  const SaveSlot saved = settings.saveSlots[static_cast<size_t>(slot)];
  int level = saved[kSlotLevelWord];
  bool fromMenus = mode == 0 || mode == 1;
  if (fromMenus && !IsListedLevel(level)) {
    GameWarningF("saved game %d: level %d is not in the level list", slot + 1, level + 1);
    return;
  }
  ResetMessagesAndLoops();
  if (fromMenus) StartSlotLevel(level);
  MarkCollectedItemsPresent();
  world.currentSaver = nullptr;
  RebuildLevel();
  Location* start = MakeStartLocationCurrent();
  if (start == nullptr) return;
  AObj* startCheckPoint = CreateStartCheckPoint(kResumeCheckPointY);
  Location* here = world.At(saved[kSlotRowWord], saved[kSlotColumnWord]);
  world.levelIndex = level;
  frontEndValues.levelIndex = level;
  if (here == nullptr || here == start) {
    world.mission.lastIndex = -1;
    here = start;
  } else {
    MakeCurrentLocation(saved[kSlotRowWord], saved[kSlotColumnWord]);
    TakeProgressFrom(saved);
  }
  ReturnShip(FindCheckPoint(*here), startCheckPoint, ShipPlacement{kResumeX, kResumeY, 0, 0, kShipRestart});
}

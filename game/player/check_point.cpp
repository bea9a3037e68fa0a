/*
 * The check-point behaviour. Start sets its location and default restart values, then either
 * announces the mission, for the start check-point, or puts it in the waiting state with two arrow
 * parts. Update animates the arrows; an active check-point counts its updates and drops back to
 * waiting once another becomes theWorld->currentSaver, while a waiting one becomes current when
 * the ship is inside the pass range. BecomeCurrent copies theWorld->mission into the check-point
 * and fills the save draft. RestoreCheckPoint is run on a copy after a rebuild.
 */
#include "player/check_point.h"

#include "levels/level_plan.h"
#include "player/mission_notice.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "player/save_draft.h"
#include "player/status_mission_icons.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

// The ship's x range that passes a placed check-point.
constexpr int kPassFromX = 101;
constexpr int kPassToX = 219;
constexpr int kShipRestartX = 160;
constexpr int kShipRestartY = 100;
constexpr int kMiddlePlane = 1;
constexpr int kTimedLevel = 3;
constexpr int kLairLevel = 8;  // its key mission has an announcement of its own
constexpr int kTimedMissionTicks = 7200;

Obj* NewPart(int plane, int x, int y, const char* sprite) {
  int index = CreateObj(plane, x, y, sprite, 0, 0);
  // Turns the new record's index into a pointer into the current location's records; a failed
  // creation gives null.
  return index >= 0 ? &theWorld->current->objs[index] : nullptr;
}

int CheckPointKind() {
  // With no plan the kind is 0.
  return theWorld->levelBuilder != nullptr ? theWorld->levelBuilder->PrimitiveTypeIndex("t_saver") : 0;
}

bool LevelHasExit() {
  return theWorld->levelBuilder != nullptr && theWorld->levelBuilder->PrimitiveTypeIndex("t_end") >= 0;
}

}  // namespace

OCSaver* CurrentCheckPoint() {
  return theWorld != nullptr ? static_cast<OCSaver*>(theWorld->currentSaver) : nullptr;
}

void OCSaver::Start() {
  // The location is taken from the world's row and column at the moment Start runs.
  column = restartColumn = theWorld->column;
  row = restartRow = theWorld->row;
  SetKind(obj, CheckPointKind());
  SetSprite(this, "sprSaver");
  restartX = kShipRestartX;
  restartY = kShipRestartY;
  restartDirection = 1;
  // The start check-point gets no arrows and keeps the state it was created with.
  if (obj->counter == kStartCheckPoint) {
    AnnounceMission();
    return;
  }
  // A placed check-point waits for the ship whatever its level line put in its state.
  obj->state = kCheckPointWaiting;
  obj->frame = 0;
  arrow = NewPart(kMiddlePlane, 160, 100, "sprSaverKierunek");
  arrowShadow = NewPart(kMiddlePlane, 163, 101, "sprSaverKierunekA");
}

void OCSaver::Update() {
  for (Obj* part : {arrow, arrowShadow})
    if (part != nullptr) AnimPingPong(part, 0, 7, 1);
  if (obj->state == kCheckPointActive) {
    ++activeCounter;
    // Only one check-point stays active: the others see currentSaver change and go back to waiting
    // with frame 0.
    if (theWorld->currentSaver != this) {
      obj->state = kCheckPointWaiting;
      obj->frame = 0;
    }
    return;
  }
  // The start check-point never activates by being passed, and nothing happens without a ship.
  if (obj->counter == kStartCheckPoint || theWorld->player == nullptr || theWorld->player->obj == nullptr) return;
  const Obj& ship = *theWorld->player->obj;
  // The range is inclusive: x 101 to 219 passes, so 150 activates it and 100 or 220 does not.
  if (ship.x >= kPassFromX && ship.x <= kPassToX) BecomeCurrent(ship);
}

void OCSaver::BecomeCurrent(const Obj& ship) {
  // The notice and sound come only on the first activation; passing the current one again still
  // refreshes the progress, the direction and the draft.
  if (theWorld->currentSaver != this) {
    ShowMissionNotice("textCheckPoint");
    PlaySound("saver");
  }
  obj->state = kCheckPointActive;
  obj->frame = 1;
  activeCounter = 0;
  theWorld->currentSaver = this;
  KeepProgress();
  restartX = kShipRestartX;
  restartY = kShipRestartY;
  restartDirection = ship.drawFlags;
  FillSaveDraft(*this);
}

void OCSaver::KeepProgress() {
  const MissionProgress& progress = theWorld->mission;
  savedLastIndex = progress.lastIndex;
  savedCollected = progress.collected;
  savedLastKind = progress.lastKind;
  // All kMissionItems values are copied, whatever lastIndex is.
  for (int i = 0; i < kMissionItems; ++i) savedValues[i] = progress.values[i];
}

void OCSaver::AnnounceMission() {
  MissionProgress& progress = theWorld->mission;
  // Only levels with an exit get the level notice when there is no mission kind to announce.
  switch (progress.lastKind) {
    case kMissionPilots: ShowMissionNotice("textPilot5Find"); return;
    case kMissionMonks: ShowMissionNotice("textMnich5Find"); return;
    case kMissionGenerators: ShowMissionNotice("textDestroy3Generators"); return;
    case kMissionKeys:
      ShowMissionNotice(theWorld->levelIndex == kLairLevel ? "textKey3Find2" : "textKey3Find");
      return;
    default: break;
  }
  if (!LevelHasExit()) return;
  // The notice key is built from the level index; index 4 gives "textLev4".
  ShowMissionNotice("textLev%d", theWorld->levelIndex);
  if (theWorld->levelIndex != kTimedLevel) return;
  // On the timed level the start announcement also starts the countdown: kind timed, one item,
  // with 7200 ticks in values[0].
  progress.lastKind = kMissionTimed;
  progress.lastIndex = 0;
  progress.values[0] = kTimedMissionTicks;
}

bool OCSaver::TakeRestart() {
  // If the location no longer exists, the previous restart cell is kept.
  if (theWorld->At(row, column) == nullptr) return false;
  restartColumn = column;
  restartRow = row;
  return true;
}

void RestoreCheckPoint(const OCSaver& copy) {
  // Only the timed level is affected: its countdown in values[0] comes back from the copy, and the
  // rest of the progress is untouched here.
  if (theWorld->levelIndex != kTimedLevel) return;
  theWorld->mission.lastKind = kMissionTimed;
  theWorld->mission.values[0] = copy.savedValues[0];
}

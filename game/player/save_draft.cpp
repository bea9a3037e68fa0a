/*
 * Copies the check-point's identifier and location and the mission progress into the settings'
 * save draft.
 */
#include "player/save_draft.h"

#include "player/check_point.h"
#include "world/game_world.h"

void FillSaveDraft(const OCSaver& checkPoint) {
  SaveSlot& draft = settings.saveDraft;
  const MissionProgress& progress = theWorld->mission;
  draft[kSlotCheckPointWord] = checkPoint.obj != nullptr ? checkPoint.obj->value : 0;
  draft[kSlotProgressWord] = progress.lastIndex;
  draft[kSlotMissionKindWord] = progress.lastKind;
  for (int i = 0; i < kSlotItemWords; ++i)
    draft[kSlotItemsWord + i] = i <= progress.lastIndex ? progress.values[i] : 0;
  draft[kSlotColumnWord] = checkPoint.column;
  draft[kSlotRowWord] = checkPoint.row;
}

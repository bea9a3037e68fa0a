// The restart at the check-point after the ship was destroyed: the level rebuilt from the same
// level file, the ship put where the check-point said.
#include "loader/level_start.h"

#include "loader/level_setup.h"
#include "player/check_point.h"
#include "world/game_world.h"

namespace {

constexpr int kRestartCheckPointY = -55;

}  // namespace

void RestartAtCheckPoint() {
  GameWorld& world = *theWorld;
  PlayLevelTrack(world.levelIndex);
  ResetMessagesAndLoops();
  MarkCollectedItemsPresent();
  // The copy carries the restart place over the rebuild, which releases the check-point itself.
  OCSaver copy;
  bool haveCopy = world.currentSaver != nullptr;
  if (haveCopy) copy = *static_cast<OCSaver*>(world.currentSaver);
  world.currentSaver = nullptr;
  // A restart at the level's start forgets the items collected so far. The list is emptied
  // before the rebuild, so those items are made again: otherwise they would be gone for good.
  bool atStart = !haveCopy || world.At(copy.restartRow, copy.restartColumn) == nullptr ||
                 (copy.restartRow == world.startRow && copy.restartColumn == world.startColumn);
  if (atStart) world.mission.lastIndex = -1;
  RebuildLevel();
  Location* start = MakeStartLocationCurrent();
  if (start == nullptr) return;
  AObj* startCheckPoint = CreateStartCheckPoint(kRestartCheckPointY);
  Location* here = atStart ? nullptr : world.At(copy.restartRow, copy.restartColumn);
  if (here != nullptr) {
    MakeCurrentLocation(copy.restartRow, copy.restartColumn);
    RestoreCheckPoint(copy);
  }
  if (here == nullptr) here = start;
  ShipPlacement atCheckPoint{copy.restartX, copy.restartY, copy.restartDirection, 0, kShipRestart};
  ReturnShip(FindCheckPoint(*here), startCheckPoint, atCheckPoint);
}

/*
 * Watches the world after each tick and keeps the FlightLog fields up to date. Observe is the
 * entry point: it reads the ship, the mission, the message panel, the current check-point and the
 * sprite planes of the current location. Flags such as fired, died, restarted and bannerShown are
 * latched once set. Counts such as kills and hitsTaken compare this tick with the previous values
 * in lastAmmo_, lastHull_, lastBigExplosions_ and lastPanelState_. Summary prints every public
 * field on one line, so two runs can be compared as strings.
 */
#include "flight_log.h"

#include <cstring>

#include "player/check_point.h"
#include "player/mission_kinds.h"
#include "player/pickups.h"
#include "player/player_ship.h"
#include "shell/front_end_values.h"
#include "shell/message_window.h"
#include "world/game_world.h"
#include "world/message_list.h"
#include "world/sprite_registry.h"

namespace {

// Walks the marker plane's linked list from its head through `next` until an index below 0.
bool BannerOnScreen() {
  const Location* here = theWorld->current;
  int banner = SpriteId("sprMissionComplete");
  for (int index = here->head[kMarkerPlane]; index >= 0; index = here->objs[index].next)
    if (here->objs[index].sprite == banner) return true;
  return false;
}

// Big explosions on the screen (the ship's own, parked far off screen at its start, do not count).
int BigExplosions() {
  const Location* here = theWorld->current;
  int big = SpriteId("sprWybuchBig"), count = 0;
  for (int index = here->head[kActionPlane]; index >= 0; index = here->objs[index].next) {
    const Obj& obj = here->objs[index];
    if (obj.sprite == big && obj.x < 400) ++count;
  }
  return count;
}

// A pick-up that floats (placed ones are fixed): only destroyed enemies drop those.
bool DroppedPickupOnScreen() {
  // Null slots and behaviours of other types give null from dynamic_cast and are skipped.
  for (AObj* behaviour : theWorld->current->aobjs)
    if (auto* pickup = dynamic_cast<OCUpgrade*>(behaviour); pickup != nullptr && pickup->alive != 0 && pickup->fixed == 0)
      return true;
  return false;
}

}  // namespace

void FlightLog::ObserveFights(int hull, bool flying) {
  int big = BigExplosions();
  // Kills are the growth in big explosions: 1 last tick and 3 now adds 2. Growth while the ship is
  // not flying is not counted, but the last count is still updated.
  if (flying && big > lastBigExplosions_) kills += big - lastBigExplosions_;
  lastBigExplosions_ = big;
  if (DroppedPickupOnScreen()) sawDrop = true;
  // lastHull_ starts at -1, so the first observation never counts. A drop of any size counts as
  // one hit per tick.
  if (lastHull_ >= 0 && hull < lastHull_) ++hitsTaken;
  lastHull_ = hull;
}

void FlightLog::ObserveMission() {
  // Only the level the run began in: the next one brings its own mission.
  if (firstLevel_ < 0) firstLevel_ = levelIndex;
  if (levelIndex != firstLevel_) return;
  const MissionProgress& progress = theWorld->mission;
  missionKind = progress.lastKind;
  missionItems = progress.collected;
  // values[0] is read only on a timed mission; otherwise timeLeft keeps its last value.
  if (progress.lastKind == kMissionTimed) timeLeft = progress.values[0];
}

void FlightLog::Observe() {
  ++ticks;
  // Set before the location check, so the run's watch sees a change of level even between levels.
  levelIndex = frontEndValues.levelIndex;
  if (theWorld->current == nullptr) return;
  ObserveMission();
  PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr) return;
  row = theWorld->row;
  column = theWorld->column;
  x = ship->obj->x;
  y = ship->obj->y;
  // On the first tick lastAmmo_ is -1, so no drop can show.
  if (ship->ammo[0] < lastAmmo_[0]) fired = true;
  // A rise in either ammo while flying counts as a pick-up. The guard skips the first tick, when
  // lastAmmo_ is still -1.
  if (lastAmmo_[0] >= 0 && (ship->ammo[0] > lastAmmo_[0] || ship->ammo[1] > lastAmmo_[1]) && ship->shipState == kShipFlying)
    tookPickup = true;
  lastAmmo_[0] = ship->ammo[0];
  lastAmmo_[1] = ship->ammo[1];
  ObserveFights(ship->hull, ship->shipState == kShipFlying || ship->shipState == kShipTurning);
  // Rewritten on every destroyed tick until the ship is dead, so it keeps the fuel of the last
  // destroyed tick.
  if (ship->shipState == kShipDestroyed && !died) deathFuel = ship->fuel;
  // Only the first dead tick is recorded.
  if (ship->shipState == kShipDead && !died) {
    died = true;
    deathRow = row;
    deathColumn = column;
  }
  // The first appearing state after the death gives the restart place.
  if (died && !restarted && ship->shipState == kShipAppearing) {
    restarted = true;
    restartRow = row;
    restartColumn = column;
    restartX = x;
    restartY = y;
  }
  if (restarted) ++ticksSinceRestart;
  const MessageWindow* window = theWorld->messageWindow;
  int panelState = window != nullptr ? window->panel->state : 0;
  // Counted only on the change from hidden to sliding in, with the check-point text, so a panel
  // that stays open counts once.
  if (lastPanelState_ == kPanelHidden && panelState == kPanelSlidingIn &&
      std::strcmp(MessageWindowText(), MessageText("textCheckPoint")) == 0)
    ++checkPointNotices;
  lastPanelState_ = panelState;
  const OCSaver* current = CurrentCheckPoint();
  // The start check-point is ignored, so the fields name only a placed check-point.
  if (current != nullptr && current->obj != nullptr && current->obj->counter != kStartCheckPoint) {
    checkPointRow = current->row;
    checkPointColumn = current->column;
  }
  if (!bannerShown && BannerOnScreen()) {
    bannerShown = true;
    bannerTick = ticks;
  }
}

std::string FlightLog::Summary() const {
  // snprintf cuts the line at 511 characters.
  char text[512];
  std::snprintf(text, sizeof text,
                "ticks %ld fired %d pickup %d kills %d drop %d hits %d notices %d check-point (%d,%d) died %d at "
                "(%d,%d) fuel %.1f restarted %d at (%d,%d) %d,%d banner %d at %ld level %d; ship at (%d,%d) %d,%d; "
                "mission %d items %d time left %ld",
                ticks, fired, tookPickup, kills, sawDrop, hitsTaken, checkPointNotices, checkPointRow,
                checkPointColumn, died, deathRow, deathColumn, deathFuel, restarted, restartRow, restartColumn, restartX, restartY, bannerShown, bannerTick,
                levelIndex, row, column, x, y, missionKind, missionItems, timeLeft);
  return text;
}

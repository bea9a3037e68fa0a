#include "flight_log.h"

#include <cstring>

#include "player/check_point.h"
#include "player/player_ship.h"
#include "shell/front_end_values.h"
#include "shell/message_window.h"
#include "world/game_world.h"
#include "world/message_list.h"
#include "world/sprite_registry.h"

namespace {

bool BannerOnScreen() {
  const Location* here = theWorld->current;
  int banner = SpriteId("sprMissionComplete");
  for (int index = here->head[kMarkerPlane]; index >= 0; index = here->objs[index].next)
    if (here->objs[index].sprite == banner) return true;
  return false;
}

}  // namespace

void FlightLog::Observe() {
  ++ticks;
  levelIndex = frontEndValues.levelIndex;
  if (theWorld->current == nullptr) return;
  PlayerShip* ship = CurrentShip();
  if (ship == nullptr || ship->obj == nullptr) return;
  row = theWorld->row;
  column = theWorld->column;
  x = ship->obj->x;
  y = ship->obj->y;
  if (ship->ammo[0] < lastAmmo_[0]) fired = true;
  if (lastAmmo_[0] >= 0 && (ship->ammo[0] > lastAmmo_[0] || ship->ammo[1] > lastAmmo_[1]) && ship->shipState == kShipFlying)
    tookPickup = true;
  lastAmmo_[0] = ship->ammo[0];
  lastAmmo_[1] = ship->ammo[1];
  if (ship->shipState == kShipDead && !died) {
    died = true;
    deathRow = row;
    deathColumn = column;
  }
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
  if (lastPanelState_ == kPanelHidden && panelState == kPanelSlidingIn &&
      std::strcmp(MessageWindowText(), MessageText("textCheckPoint")) == 0)
    ++checkPointNotices;
  lastPanelState_ = panelState;
  const OCSaver* current = CurrentCheckPoint();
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
  char text[512];
  std::snprintf(text, sizeof text,
                "ticks %ld fired %d pickup %d notices %d check-point (%d,%d) died %d at (%d,%d) restarted %d at "
                "(%d,%d) %d,%d banner %d at %ld level %d; ship at (%d,%d) %d,%d",
                ticks, fired, tookPickup, checkPointNotices, checkPointRow, checkPointColumn, died, deathRow,
                deathColumn, restarted, restartRow, restartColumn, restartX, restartY, bannerShown, bannerTick,
                levelIndex, row, column, x, y);
  return text;
}

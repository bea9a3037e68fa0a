/*
 * Steps and draws the upgrade and wingman timer icons. Each step turns the ship's tick timers into
 * whole seconds stored in the icon's counter and advances a blink counter kept in statusRecords.
 * The draw shows the icon and its seconds only while that blink counter is above 0 and the seconds
 * are nonzero.
 */
#include "player/status_timer_icons.h"

#include "player/player_ship.h"
#include "player/status_records.h"
#include "world/animation.h"
#include "world/sound_registry.h"

int32_t NextBlink(int32_t blink, int seconds) {
  --blink;
  if (seconds > 5) return 1;
  // Example at 4 seconds: a counter of 4 runs 3, 2, 1, 0, -1, -2, then -3 falls below -2 and
  // returns 4. That makes a cycle of seven ticks, with four shown.
  if (seconds >= 3) return blink < -2 ? 4 : blink;
  // Two ticks shown, four hidden.
  if (seconds == 2) return blink < -3 ? 2 : blink;
  // In the last second, and at 0 seconds, the counter alternates between 0 and 1.
  return blink < 0 ? 1 : blink;
}

namespace {

void StepWingman(const PlayerShip& ship) {
  Obj& icon = statusRecords.wingman;
  SetUpRecord(icon, "sprFriend", 185, 198);
  int seconds = ship.friendTimer / kTicksPerSecond;
  statusRecords.wingmanBlink = NextBlink(statusRecords.wingmanBlink, seconds);
  AnimLoop(&icon, 2);
  icon.counter = seconds;
}

void StepUpgrade(const PlayerShip& ship) {
  Obj& icon = statusRecords.upgrade;
  SetUpRecord(icon, "sprUpgradeDbl", 150, 198);
  int ticks = 0;
  // Triple shot wins when both timers run. With neither running, ticks stays 0, the icon keeps its
  // last sprite, and the draw hides it.
  if (ship.tripleTimer > 0) {
    ticks = ship.tripleTimer;
    SetSprite(&icon, "sprUpgradeTrio");
  } else if (ship.doubleTimer > 0) {
    ticks = ship.doubleTimer;
    SetSprite(&icon, "sprUpgradeDbl");
  }
  // The warning plays on the single tick the timer equals kUpgradeWarningTicks, which is 5 seconds
  // at 24 ticks per second.
  if (ticks == kUpgradeWarningTicks) PlaySound("comp_upg_time_out");
  int seconds = ticks / kTicksPerSecond;
  statusRecords.upgradeBlink = NextBlink(statusRecords.upgradeBlink, seconds);
  AnimLoop(&icon, 2);
  icon.counter = seconds;
}

void DrawTimerIcon(Screen* screen, const Obj& icon, int32_t blink) {
  if (blink <= 0 || icon.counter == 0) return;
  DrawRecordAt(screen, icon, icon.x, icon.y - 3, icon.frame);
  DrawPanelNumber(screen, icon.x + 10, icon.y - 3, icon.counter);
}

}  // namespace

void StepTimerIcons(const PlayerShip& ship) {
  StepWingman(ship);
  StepUpgrade(ship);
}

void DrawTimerIcons(Screen* screen) {
  DrawTimerIcon(screen, statusRecords.upgrade, statusRecords.upgradeBlink);
  DrawTimerIcon(screen, statusRecords.wingman, statusRecords.wingmanBlink);
}

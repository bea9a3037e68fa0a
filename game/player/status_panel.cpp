/*
 * Runs the status panel's step and draw through hooks in worldHooks. The step first honours the
 * world's redraw request by resetting every record. Each part then sets up and updates its records
 * from the current ship and the mission progress. The draw paints the same parts in its own order,
 * with the weapon frame at the bottom and the mission icons last. Both do nothing when there is no
 * world or no current ship.
 */
#include "player/status_panel.h"

#include "player/player_ship.h"
#include "player/status_ammo_box.h"
#include "player/status_bars.h"
#include "player/status_mission_icons.h"
#include "player/status_records.h"
#include "player/status_timer_icons.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/world_hooks.h"

namespace {

// The level start asks for this: every record is set up again from scratch.
void ClearOnRequest() {
  if (theWorld->panelRedraw == 0) return;
  // Resetting the records clears kObjInUse, so every SetUpRecord call in the following step sets
  // its record up again.
  statusRecords = StatusRecords{};
  theWorld->panelRedraw = 0;
}

void StepBomb() {
  SetUpRecord(statusRecords.bomb, "sprUpgradeBomb", 300, 5);
  AnimLoop(&statusRecords.bomb, 2);
}

void StepFrameAndWeapon(const PlayerShip& ship) {
  SetUpRecord(statusRecords.table, "sprStatusTable", -3, 0);
  SetUpRecord(statusRecords.weapon, "sprStatusAmmo", -3, 18);
  // The weapon index serves as the frame of sprStatusAmmo.
  statusRecords.weapon.frame = ship.weapon;
}

void DrawFrameAndWeapon(Screen* screen, const PlayerShip& ship) {
  DrawRecordAt(screen, statusRecords.table, -3, 0, 0);
  DrawRecordAt(screen, statusRecords.weapon, -3, 18, ship.weapon);
}

}  // namespace

void StatusStep() {
  if (theWorld == nullptr) return;
  // Clearing comes before the ship check, so a request is taken even when there is no ship.
  ClearOnRequest();
  PlayerShip* ship = CurrentShip();
  if (ship == nullptr) return;
  StepFrameAndWeapon(*ship);
  StepTimerIcons(*ship);
  StepAmmoBox(*ship);
  StepBars(*ship);
  StepBomb();
  StepMissionIcons(theWorld->mission);
}

void StatusDraw(Screen* screen) {
  if (theWorld == nullptr || screen == nullptr) return;
  const PlayerShip* ship = CurrentShip();
  if (ship == nullptr) return;
  DrawFrameAndWeapon(screen, *ship);
  DrawAmmoBox(screen, *ship);
  DrawTimerIcons(screen);
  DrawBars(screen, *ship);
  DrawShotsAndSecondBar(screen, *ship);
  DrawMissionIcons(screen, theWorld->mission);
}

void InstallStatusPanel() {
  worldHooks.statusStep = &StatusStep;
  worldHooks.statusDraw = &StatusDraw;
}

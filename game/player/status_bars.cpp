/*
 * Steps and draws the hull and fuel bars, the bomb count and the current weapon's shot count, all
 * from records in statusRecords that are set up on their first step. Each step eases the ship's
 * hullScale and fuelScale toward hull and fuel and turns each eased value into a bar x, which the
 * draw functions then use.
 */
#include "player/status_bars.h"

#include "player/player_ship.h"
#include "player/status_records.h"

float EaseDisplayed(float displayed, float actual) {
  // This moves a quarter of the gap per tick: from 100 toward 0 it reads 75, 56.25, 42.19 and so
  // on.
  displayed += (actual - displayed) * 0.25f;
  // The easing never reaches 0 by itself: an emptied value drops out once it reads 1.
  if (actual <= 0.0f && static_cast<int>(displayed) == 1) displayed = 0.0f;
  return displayed;
}

// Example: displayed 100 with offset 36 gives x 0, and displayed 0 gives -36.
int BarX(float displayed, int offset) { return static_cast<int>(0.36 * static_cast<double>(displayed) - offset); }

void StepBars(PlayerShip& ship) {
  Obj& hullBar = statusRecords.energyBar;
  Obj& fuelBar = statusRecords.secondBar;
  SetUpRecord(hullBar, "sprpasekEnergy", 0, 3);
  // The fuel bar shares the hull bar's sprite, and frame 1 is set only when the record is first
  // set up.
  if (SetUpRecord(fuelBar, "sprpasekEnergy", 0, 7)) fuelBar.frame = 1;
  SetUpRecord(statusRecords.ammoAnchor, "sprUpgradeAmmo", 7, 14);
  ship.hullScale = EaseDisplayed(ship.hullScale, static_cast<float>(ship.hull));
  hullBar.x = BarX(ship.hullScale, 36);
  ship.fuelScale = EaseDisplayed(ship.fuelScale, ship.fuel);
  fuelBar.x = BarX(ship.fuelScale, 37);
}

void DrawBars(Screen* screen, const PlayerShip& ship) {
  const Obj& hullBar = statusRecords.energyBar;
  DrawRecordAt(screen, hullBar, hullBar.x, hullBar.y, 0);
  const Obj& bomb = statusRecords.bomb;
  // Without bombs, neither the bomb icon nor its count is drawn, though the hull bar above still
  // is.
  if (ship.bombs <= 0) return;
  DrawRecordAt(screen, bomb, bomb.x, bomb.y, bomb.frame);
  DrawPanelNumber(screen, bomb.x + 11, bomb.y - 3, ship.bombs);
}

void DrawShotsAndSecondBar(Screen* screen, const PlayerShip& ship) {
  const Obj& anchor = statusRecords.ammoAnchor;
  if (ship.weapon >= 0 && ship.weapon < kWeaponCount)
    DrawPanelNumber(screen, anchor.x + 7, anchor.y - 2, ship.ammo[ship.weapon]);
  const Obj& fuelBar = statusRecords.secondBar;
  DrawRecordAt(screen, fuelBar, fuelBar.x, fuelBar.y, 1);
}

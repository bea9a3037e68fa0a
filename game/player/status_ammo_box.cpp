/*
 * Animates the ammunition box as a small state machine kept in one Obj of statusRecords. Each step
 * first raises it again when the weapon differs from the one stored in its counter or is running
 * low. It then moves the box 2 pixels per tick up to kBoxUpY, holds it for kBoxShownTicks and
 * lowers it to kBoxDownY. The draw reads the same record, skips it while hidden, and places the
 * weapon mark and the three shot counts relative to the box's current y.
 */
#include "player/status_ammo_box.h"

#include "player/player_ship.h"
#include "player/status_records.h"

namespace {

// Weapon 0 counts as low below this many shots; the others when empty.
constexpr int kLowMainAmmo = 5;

bool RunningLow(int weapon, const int32_t* ammo) {
  // Weapons 1 and 2 count as low only at zero shots, weapon 0 below kLowMainAmmo, and any other
  // index never.
  if (weapon == 1 || weapon == 2) return ammo[weapon] == 0;
  return weapon == 0 && ammo[0] < kLowMainAmmo;
}

}  // namespace

void StepAmmoBox(Obj& box, int weapon, const int32_t* ammo) {
  SetUpRecord(box, "sprTabelka", 0, kBoxDownY);
  // While the weapon stays low this runs every tick and puts the state back to rising, so the box
  // stays up instead of sinking.
  if (weapon != box.counter || RunningLow(weapon, ammo)) {
    box.state = kBoxRising;
    box.counter = weapon;
  }
  switch (box.state) {
    case kBoxRising:
      // Example: from kBoxDownY 216 it takes 9 ticks to pass below 200 (216, 214, ... 198), and
      // then it snaps to 200.
      box.y -= 2;
      if (box.y < kBoxUpY) {
        box.y = kBoxUpY;
        box.state = kBoxShown;
        box.value = 0;
      }
      break;
    case kBoxShown:
      if (++box.value >= kBoxShownTicks) box.state = kBoxSinking;
      break;
    case kBoxSinking:
      box.y += 2;
      if (box.y >= kBoxDownY) {
        box.y = kBoxDownY;
        box.state = kBoxHidden;
      }
      break;
    default:
      break;
  }
}

void StepAmmoBox(const PlayerShip& ship) {
  SetUpRecord(statusRecords.weaponMark, "sprTabelkaWA", 0, 0);
  StepAmmoBox(statusRecords.ammoBox, ship.weapon, ship.ammo);
}

void DrawAmmoBox(Screen* screen, const PlayerShip& ship) {
  const Obj& box = statusRecords.ammoBox;
  if (box.state <= kBoxHidden) return;
  int y = box.y;
  DrawRecordAt(screen, box, 0, y, 0);
  const Obj& mark = statusRecords.weaponMark;
  static constexpr int kMarkX[kWeaponCount] = {11, 37, 55};
  if (ship.weapon >= 0 && ship.weapon < kWeaponCount) DrawRecordAt(screen, mark, kMarkX[ship.weapon], y - 8, 0);
  // With more than 99 shots on weapon 0, a second mark is drawn at x 16 beside the one at x 11.
  if (ship.weapon == 0 && ship.ammo[0] > 99) DrawRecordAt(screen, mark, 16, y - 8, 0);
  static constexpr int kCountX[kWeaponCount] = {12, 38, 56};
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) DrawPanelNumber(screen, kCountX[weapon], y - 7, ship.ammo[weapon]);
}

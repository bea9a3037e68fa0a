// ApplyPickup: what the ship does with a touched pick-up, and when it leaves one lying.
#include "player/friend.h"
#include "player/player_ship.h"
#include "world/game_world.h"
#include "world/sound_registry.h"

namespace {

// kTaken and kRefused are what ApplyPickup returns; kRefused means the stock was already full.
constexpr int kTaken = 1;
constexpr int kRefused = -1;
constexpr float kFuelNearlyFull = 99.0f;
constexpr int kUpgradeTime = 740;
constexpr int kFirstMissionKind = 20;
constexpr int kLastMissionKind = 23;

// Adds to a stock up to its cap; refused when it is already at the cap.
int Fill(int32_t& stock, int amount, int cap) {
  if (stock >= cap) return kRefused;
  // With stock 90, amount 20 and cap 100, the stock becomes 100.
  stock = stock + amount > cap ? cap : stock + amount;
  return kTaken;
}

// The index is advanced before it is used, so from -1 the first item lands in entry 0. Past
// kMissionItems the count still grows but no value is stored.
int RecordMissionItem(int amount, int kind) {
  MissionProgress& progress = theWorld->mission;
  ++progress.lastIndex;
  ++progress.collected;
  progress.lastKind = kind;
  if (progress.lastIndex >= 0 && progress.lastIndex < kMissionItems) {
    progress.values[progress.lastIndex] = amount;
    progress.present[progress.lastIndex] = 1;
  }
  return kTaken;
}

}  // namespace

int PlayerShip::ApplyPickup(int amount, int kind) {
  switch (kind) {
    case 0:
    case 1:
      // Fuel at 99 or more refuses the pick-up. Fuel 95 given 10 would pass 99, so it is set to
      // kFullFuel.
      if (fuel >= kFuelNearlyFull) return kRefused;
      fuel += static_cast<float>(amount);
      if (fuel > kFuelNearlyFull) fuel = kFullFuel;
      return kTaken;
    case 2: return Fill(hull, amount, kMaxHull);
    case 3: return Fill(ammo[0], amount, kMaxAmmo[0]);
    case 4: return Fill(ammo[1], amount, kMaxAmmo[1]);
    case 5: return Fill(ammo[2], amount, kMaxAmmo[2]);
    case 6: return Fill(bombs, amount, kMaxBombs);
    case 7:
      longShot = 1;
      PlaySound("comp_upg_longshot");
      return kTaken;
    case 8:
      // Double and triple shot exclude each other, since each clears the other's timer, and
      // repeated pick-ups add up their time.
      doubleTimer += kUpgradeTime;
      tripleTimer = 0;
      PlaySound("comp_upg_doubleshot");
      return kTaken;
    case 9:
      tripleTimer += kUpgradeTime;
      doubleTimer = 0;
      PlaySound("comp_upg_tripleshot");
      return kTaken;
    case 10:
      friendTimer += kUpgradeTime;
      SpawnFriend(obj->x, obj->y);
      return kTaken;
    default:
      // Kinds 20 to 23 go to the mission progress. Any other unknown kind is taken and has no
      // effect.
      if (kind >= kFirstMissionKind && kind <= kLastMissionKind) return RecordMissionItem(amount, kind);
      return kTaken;
  }
}

// What hurts the ship and how it shows: hits with their repeat rule, the alarm, blinking, the
// fuel running out, and the smoke a damaged hull trails.
#include <cstdlib>

#include "player/explosions.h"
#include "player/player_ship.h"
#include "player/player_spawn.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/sound_registry.h"

namespace {

constexpr int kBlinkPerHit = 25;
constexpr int kHitShade = 150;
constexpr int kHitRepeatMargin = 9;  // a hit counts only when this much above the last one
constexpr int kAlarmHull = 20;
constexpr float kAlarmFuel = 15.0f;
constexpr int kAlarmRepeat = 18;
constexpr float kFuelPerUpdate = 0.05f;
constexpr int kPuffShade = 150;
constexpr int kPuffRunning = 1;
constexpr int kPuffFinished = 0;
constexpr int kPuffRise = 2;

// Updates between damage puffs by hull; 0: no smoke.
int SmokeIntervalFor(int hull) {
  if (hull < 36) return 1;
  if (hull < 51) return 4;
  if (hull < 61) return 6;
  if (hull < 80) return 9;
  return 0;
}

int Random(int n) { return plat::text::Rand() % n; }

}  // namespace

void PlayerShip::TakeDamage() {
  int hit = obj->hitState;
  obj->hitState = 0;
  if (hit <= 0 || invulnerable != 0 || hull <= 0) return;
  if (hit <= lastHit + kHitRepeatMargin && lastHit != 0) return;
  hull -= hit;
  blinkTimer += kBlinkPerHit;
  lastHit = hit;
  if (shipState != kShipAppearing) DrawShaded(kHitShade);
  PlaySound("statek_uderza");
  if (hull < 1) {
    shipState = kShipDestroyed;
    hull = 0;
  }
}

void PlayerShip::SoundAlarm() {
  if (hull >= kAlarmHull && fuel >= kAlarmFuel) {
    alarmTimer = 0;
    return;
  }
  if (--alarmTimer < 1 && hull > 0) {
    alarmTimer = kAlarmRepeat;
    PlaySound("alarm");
  }
}

void PlayerShip::Blink() {
  if (blinkTimer <= 0) return;
  --blinkTimer;
  if (shipState == kShipAppearing) return;  // the arrival's fade owns the shading
  if (blinkTimer == 0) {
    lastHit = 0;
    DrawPlain();
    return;
  }
  // Slow flashing first, then every update for the last five.
  bool shaded = blinkTimer > 5 ? (blinkTimer / 3) % 2 == 0 : blinkTimer % 2 == 1;
  if (shaded) DrawShaded(kHitShade);
  else DrawPlain();
}

void PlayerShip::BurnFuel() {
  if (fuel <= 0 && hull >= 1) {
    shipState = kShipDestroyed;
    hull = 0;
    return;
  }
  if (invulnerable == 0 && fuel > 0) fuel -= kFuelPerUpdate;
}

void PlayerShip::DamageSmoke() {
  MovePuffs();
  smokeInterval = SmokeIntervalFor(hull);
  if (smokeInterval == 0) return;
  if (++smokeCounter < smokeInterval) return;
  smokeCounter = 0;
  for (Obj*& puff : attached) {
    if (puff == nullptr) {
      int index =
          CreateObjFull(kActionPlane, obj->x, obj->y, "sprOdlamkiDymek", 0, 0, kPuffRunning, kPuffShade, 1);
      if (index < 0) return;
      puff = &theWorld->current->objs[index];
      SetKind(puff, kKindShaded);
      return;
    }
    if (puff->state != kPuffFinished) continue;
    int tail;
    if (shipState == kShipTurning) tail = obj->x - 19 + Random(7) + std::abs(2 * (obj->frame - 15) - 25);
    else if (facing == 1) tail = obj->x + 6 + Random(7);
    else tail = obj->x - 19 + Random(7);
    puff->x = tail;
    puff->y = obj->y - 4 + Random(7);
    puff->frame = 0;
    puff->animTick = 0;
    puff->state = kPuffRunning;
    return;
  }
}

void PlayerShip::MovePuffs() {
  for (Obj* puff : attached) {
    if (puff == nullptr || puff->state == kPuffFinished) continue;
    puff->y -= kPuffRise;
    if (AnimForward(puff, 0)) puff->state = kPuffFinished;
  }
}

// The player's ship: start, the order of one update, and the states it passes through from the
// arrival beam to its destruction and the restart request.
#include "player/player_ship.h"

#include "player/explosions.h"
#include "player/friend.h"
#include "player/player_spawn.h"
#include "shell/game_app.h"
#include "world/animation.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"

// Stays null unless the mission hooks set it; WaitForRestart then accepts any current check-point.
bool (*checkPointTakesRestart)(AObj* checkPoint) = nullptr;

namespace {

constexpr int kRestFrameLeft = 8;
constexpr int kRestFrameRight = 46;
constexpr int kStartAmmo[kWeaponCount] = {50, 5, 0};
constexpr int kAmmoRefillDelay = 20;
constexpr int kAlarmStartDelay = 40;
constexpr int kFullShade = 255;
constexpr int kRestartDelay = 10;
constexpr int kTransitionDissolve = 3;

// link holds the arrival beam's address as an integer; 0 means there is no beam.
Obj* BeamOf(const PlayerShip& ship) { return reinterpret_cast<Obj*>(ship.link); }

}  // namespace

// Casts the world's playerShip slot without a check, so that slot must hold a PlayerShip.
PlayerShip* CurrentShip() {
  if (theWorld == nullptr) return nullptr;
  return static_cast<PlayerShip*>(theWorld->playerShip);
}

void PlayerShip::Start() {
  theWorld->shake = 0;
  shipState = kShipAppearing;
  for (int w = 0; w < kWeaponCount; ++w) ammo[w] = kStartAmmo[w];
  bombs = 1;
  longShot = 0;
  weapon = 0;
  ammoRefillTimer = kAmmoRefillDelay;
  alarmTimer = kAlarmStartDelay;
  tripleTimer = doubleTimer = friendTimer = 0;
  holdValue = 0;
  smokeCounter = smokeInterval = 0;
  fireCounter = 0;
  hull = kMaxHull;
  hullScale = 100.0f;
  invulnerable = 0;
  curtainCell = 0;
  fuel = fuelScale = kFullFuel;
  deadCounter = 0;
  horizontalSpeed = verticalSpeed = tilt = 0;
  lastHit = blinkTimer = 0;
  if (obj->sprite == 0) obj->sprite = SpriteId("sprObject");
  obj->frame = kRestFrameRight;
  // counter 1 marks a check-point restart: the position is kept and facing comes from drawFlags,
  // where 0 means facing left and frame 8. Otherwise the ship starts at (160, 100) facing right.
  if (obj->counter == 1) {
    // A restart at a check-point: the level start put the ship where the check-point said.
    obj->hitState = 0;
    // counter is cleared here, before DrawShaded reuses it as the shade strength.
    obj->state = obj->counter = obj->value = 0;
    facing = obj->drawFlags == 0 ? 1 : 0;
    obj->frame = facing == 1 ? kRestFrameLeft : kRestFrameRight;
  } else {
    obj->x = 160;
    obj->y = 100;
    obj->drawFlags = 1;
    facing = 0;
  }
  shipState = kShipAppearing;
  // The ship starts invisible at 255, and Appear lowers the shade as the beam animates.
  DrawShaded(kFullShade);
  int beam = CreateObjAfter(kActionPlane, obj->x, obj->y, "sprSaverPrad", 0, 0, obj);
  // If CreateObjAfter fails, link stays 0 and Appear shows the ship at once.
  link = beam >= 0 ? reinterpret_cast<intptr_t>(&theWorld->current->objs[beam]) : 0;
  for (Obj*& puff : attached) puff = nullptr;
  extraAttached = nullptr;
  ForgetFriends();
  PlaySound("statek_start");
  // Off screen: they only make sure the explosions' pictures are at hand.
  SpawnExplosion("sprWybuchBig", 500, 500);
  SpawnExplosion("sprWybuchNiebieski", 500, 500);
}

void PlayerShip::Update() {
  DamageSmoke();
  RunUpgradeTimers();
  // A nonzero holdValue stops the flying logic, except that kHoldAll lets a turn go on. Smoke,
  // timers and the flame still run.
  bool held = holdValue != 0 && !(holdValue == kHoldAll && shipState == kShipTurning);
  if (!held) FlyingLogic();
  PlaceFlame();
}

void PlayerShip::FlyingLogic() {
  int stateBefore = shipState;
  TakeDamage();
  SoundAlarm();
  Blink();
  BurnFuel();
  ContactScenery();
  // Speeds are truncated toward zero, so a speed under 1 moves nothing.
  obj->x += static_cast<int>(horizontalSpeed);
  obj->y += static_cast<int>(verticalSpeed);
  SelectWeaponByKey();
  // A ship destroyed by this update stays destroyed through one more: the collision pass then
  // knows to leave it alone.
  if (shipState == kShipDestroyed && stateBefore != kShipDestroyed) return;
  if (shipState == kShipFlying || shipState == kShipTurning) VerticalControl();
  switch (shipState) {
    case kShipFlying: Fly(); break;
    case kShipTurning: Turn(); break;
    case kShipDestroyed: Explode(); break;
    case kShipDead: WaitForRestart(); break;
    case kShipAppearing: Appear(); break;
    default: break;
  }
}

void PlayerShip::RunUpgradeTimers() {
  // Each timer stops at -1, its inactive value; for example, 2 runs 2, 1, 0, -1.
  if (tripleTimer >= 0) --tripleTimer;
  if (doubleTimer >= 0) --doubleTimer;
  if (friendTimer >= 0) {
    // While the friend timer runs, a missing friend is spawned again at the ship.
    if (FriendMissing()) SpawnFriend(obj->x, obj->y);
    --friendTimer;
  }
}

void PlayerShip::Explode() {
  // The destroyed state lasts one update; here it becomes dead, the sprite is hidden and the
  // curtain starts closing into curtainCell.
  shipState = kShipDead;
  obj->sprite = SpriteId("sprNone");
  obj->frame = 0;
  DeathBurst(this, 10, nullptr, false);
  StartCurtain(0, &curtainCell);
  PlaySound("ship_killed");
  PlaySound("aaa");
}

void PlayerShip::WaitForRestart() {
  // After the curtain closes, 10 more updates pass, and the request comes on the 11th.
  if (curtainCell != kCurtainClosed) return;
  if (++deadCounter <= kRestartDelay) return;
  AObj* saver = theWorld->currentSaver;
  if (saver == nullptr) return;
  // The restart is requested only when the check-point accepts its location. With no current
  // check-point, no restart is ever requested.
  if (checkPointTakesRestart == nullptr || checkPointTakesRestart(saver)) theWorld->restartRequest = 1;
}

void PlayerShip::Appear() {
  // During a dissolve transition, the arrival waits.
  if (pendingRelease == kTransitionDissolve) return;
  Obj* beam = BeamOf(*this);
  // If the beam is gone or is no longer in the current location, the arrival ends at once.
  if (beam == nullptr || IndexInCurrent(beam) < 0) {
    link = 0;
    shipState = kShipFlying;
    DrawPlain();
    return;
  }
  // Each update lowers the shade by 255 / frame count: a 6-frame beam (LastFrame 5) lowers it by
  // 42, clamped at 0.
  int fade = kFullShade / (LastFrame(*beam) + 1);
  DrawShaded(obj->counter - fade < 0 ? 0 : obj->counter - fade);
  if (!AnimForward(beam, 1)) return;
  RemoveBeam();
  shipState = kShipFlying;
  DrawPlain();
}

void PlayerShip::RemoveBeam() {
  int index = IndexInCurrent(BeamOf(*this));
  // link is cleared even when the beam is no longer found.
  if (index >= 0) RemoveObj(*theWorld->current, index, kActionPlane);
  link = 0;
}

void PlayerShip::DrawShaded(int strength) {
  // While the kind is shaded, the object's counter holds the shade strength, so its earlier value
  // is overwritten.
  SetKind(obj, kKindShaded);
  obj->counter = strength;
}

void PlayerShip::DrawPlain() {
  SetKind(obj, 0);
  obj->counter = 0;
}

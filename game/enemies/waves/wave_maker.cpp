// OCNadlatywaczMaker: sends incoming ships at the player: a wave of three whenever its location is
// entered, then one ship at a time at about the player's height while he is on the far side.
#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/patrol.h"
#include "enemies/waves/wave_ships.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/sound_registry.h"

namespace {

// The maker sits far off screen with no sprite, so it is never seen.
constexpr int kOutOfSight = 2000;
constexpr int kWaveDue = 1;

void SendShip(int x, int y, int facing, int immune) {
  ChildRecord record = Child(kActionPlane, x, y, nullptr, 0, facing);
  SpawnByTag("OCStatekNadlatywacz", WithFields(record, 0, immune, 0));
}

}  // namespace

void OCNadlatywaczMaker::Start() {
  obj->x = kOutOfSight;
  obj->y = kOutOfSight;
  obj->sprite = 0;
  difficulty = obj->state;
  interval = ByGrade(difficulty, 26, 18, 15, 12);
  SetState(obj, kEnemyActive);
  // Value starts at kWaveDue, so the first Update sends a wave.
  obj->value = kWaveDue;
  alternate = 0;
}

void OCNadlatywaczMaker::Update() {
  // Each re-entry of the location sets a wave due again.
  if (theWorld->current->entered == 1 && obj->InUse()) obj->value = kWaveDue;
  if (obj->value == kWaveDue) SendWave();
  // SendWave set counter to interval, so the ++counter test passes at once and a single ship
  // follows in the same tick.
  if (obj->state == kEnemyActive && ++obj->counter >= interval) {
    obj->counter = 0;
    SendSingle();
  }
}

void OCNadlatywaczMaker::SendWave() {
  const Obj* player = PlayerObj();
  // Ships facing kFacingRight start on the right and fly left, so a player left of x 291 gets the
  // wave from the right.
  int facing = player != nullptr && player->x < 291 ? kFacingRight : kFacingLeft;
  obj->drawFlags = facing;
  obj->value = 0;
  obj->counter = interval;
  const int leftXs[3] = {40, 80, 120};
  const int rightXs[3] = {250, 210, 170};
  const int ys[3] = {100, 150, 200};
  // Wave ships are immune, so they survive the re-entry removal on the very tick that queued the
  // wave.
  for (int i = 0; i < 3; ++i) SendShip(facing == kFacingLeft ? leftXs[i] : rightXs[i], ys[i], facing, 1);
}

void OCNadlatywaczMaker::SendSingle() {
  const Obj* player = PlayerObj();
  if (player == nullptr) return;
  int y;
  // Singles alternate: one offset from the player's height, then one at it. The offset is 20 to 79
  // below with two chances in three, otherwise 20 to 79 above.
  if (alternate == 0) {
    if (plat::text::Rand() % 3 < 2) y = player->y + 20 + plat::text::Rand() % 60;
    else y = player->y - 20 - plat::text::Rand() % 60;
    alternate = 1;
  } else {
    y = player->y;
    alternate = 0;
  }
  int facing = obj->drawFlags;
  // The player is on the far side when left of x 270 with ships coming from the right, or right of
  // x 50 with ships coming from the left. Otherwise the loop sound stops and no ship is sent, but
  // alternate has still flipped.
  bool farSide = (player->x < 270 && facing == kFacingRight) || (player->x > 50 && facing == kFacingLeft);
  if (!farSide) {
    StopSound("wlot_statkow");
    return;
  }
  PlaySoundLoop("wlot_statkow");
  SendShip(facing == kFacingLeft ? -30 : 350, y, facing, 0);
}

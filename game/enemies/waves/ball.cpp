// OJCStatekKula: the ball. It runs a circuit of the right half of the screen (up the side, back
// along the bottom) and rushes at the player when he is level with it.
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/patrol.h"
#include "enemies/waves/wave_ships.h"
#include "player/explosions.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/sound_registry.h"

BallSpeeds ballSpeeds;

namespace {

constexpr int kBottomRun = 1;
constexpr int kRushLeft = 2;
constexpr int kRushRight = 3;
constexpr int kSideRun = 4;
constexpr int kBallDying = 6;
constexpr float kTopSpeedFactor = 2.5f;
constexpr float kRushAcceleration = 0.3f;
constexpr float kCircuitDeceleration = 0.1f;
constexpr int kLevelWithThePlayer = 7;

bool Free(int x, int y) { return FreeForMovement(MapTagAt(x, y)); }

// Truncates position plus speed toward zero. At x 200 with speed 2.5 the ball moves right to 202
// but left to 197.
int Moved(int position, float speed) { return static_cast<int>(static_cast<float>(position) + speed); }

}  // namespace

void OJCStatekKula::Start() {
  difficulty = obj->state;
  // The record's counter carries the variant. It is then zeroed so that Die can tell when it
  // becomes nonzero.
  variant = obj->counter;
  obj->counter = 0;
  // For thirty ticks WatchForThePlayer returns early, so the ball neither looks for the player nor
  // slows down.
  cooldown = 30;
  speed = ByGrade(difficulty, 2.0f, 2.0f, 3.0f, 6.0f);
  energy = ByGrade(difficulty, 3, 4, 6, 7);
  SetSprite(obj, "sprStatekKula");
  SetState(obj, kSideRun);
}

void OJCStatekKula::Update() {
  // The first ball to update fixes the shared limits from its own speed: speed 2 gives top 5 and
  // base 2. Later balls use these limits whatever their own grade.
  if (!ballSpeeds.taken) ballSpeeds = {true, speed * kTopSpeedFactor, speed};
  if (obj->state == kBallDying) Die();
  else if (variant == 0) Run();
  if (TakeHits(*obj, energy)) {
    DeathBurst(this, 0, &obj->counter, true);
    SetState(obj, kBallDying);
    energy = 0;
  }
  // The flag is read before ReentryRemoval runs. A ball that is still alive afterwards is put back
  // at (160, 100).
  bool reentered = theWorld->current->entered == 1;
  ReentryRemoval(this);
  if (reentered && alive != 0) {
    obj->x = 160;
    obj->y = 100;
  }
}

void OJCStatekKula::Die() {
  // While the counter is still zero, the wreck sinks 3 pixels a tick as long as the map tag 20
  // pixels below is 0.
  if (obj->counter != 0) RemoveEnemy(this);
  else if (MapTagAt(obj->x, obj->y + 20) == 0) obj->y += 3;
}

void OJCStatekKula::Run() {
  AnimLoop(obj, 1);
  // Watching comes first, so a ball that switches to a rush this tick runs the rush step below in
  // the same tick.
  if (obj->state == kBottomRun || obj->state == kSideRun) WatchForThePlayer();
  if (obj->state == kBottomRun) BottomRun();
  if (obj->state == kSideRun) SideRun();
  if (obj->state == kRushRight) RushRight();
  if (obj->state == kRushLeft) RushLeft();
}

void OJCStatekKula::WatchForThePlayer() {
  if (cooldown >= 1) {
    --cooldown;
    return;
  }
  const Obj* player = PlayerObj();
  // Level means fewer than kLevelWithThePlayer pixels apart vertically. A player at the same x as
  // the ball, or to its left, draws a leftward rush.
  if (player != nullptr && std::abs(player->y - obj->y) < kLevelWithThePlayer) {
    bool left = player->x <= obj->x;
    SetState(obj, left ? kRushLeft : kRushRight);
    obj->drawFlags = left ? kFacingLeft : kFacingRight;
    PlaySound("alarm_kula");
  }
  // Between rushes speed falls by 0.1 a tick down to the base, e.g. from top 5 to base 2 in 30
  // ticks.
  speed -= kCircuitDeceleration;
  if (speed <= ballSpeeds.base) speed = ballSpeeds.base;
}

// drawFlags doubles as the direction. Here the ball runs along x between 160 and 270, probing 35
// pixels ahead. Reaching the left end hands over to SideRun, moving down.
void OJCStatekKula::BottomRun() {
  if (obj->drawFlags == kFacingLeft) {
    obj->x = Moved(obj->x, -speed);
    if (obj->x < 160 || !Free(obj->x - 35, obj->y)) {
      obj->drawFlags = kFacingRight;
      SetState(obj, kSideRun);
    }
  } else {
    obj->x = Moved(obj->x, speed);
    if (obj->x > 270 || !Free(obj->x + 35, obj->y)) obj->drawFlags = kFacingLeft;
  }
}

// In SideRun, kFacingRight moves down (y grows) as far as 151 and kFacingLeft moves up as far as
// 100, probing 40 pixels ahead. The upper end returns the ball to BottomRun, heading right.
void OJCStatekKula::SideRun() {
  if (obj->drawFlags == kFacingRight) {
    obj->y = Moved(obj->y, speed);
    if (obj->y >= 151 || !Free(obj->x, obj->y + 40)) obj->drawFlags = kFacingLeft;
  } else {
    obj->y = Moved(obj->y, -speed);
    if (obj->y < 100 || !Free(obj->x, obj->y - 40)) {
      SetState(obj, kBottomRun);
      obj->drawFlags = kFacingRight;
    }
  }
}

void OJCStatekKula::RushRight() {
  // Speed grows by 0.3 a tick while below top, so it can end up to 0.3 above it.
  if (speed < ballSpeeds.top) speed += kRushAcceleration;
  const Obj* player = PlayerObj();
  if (obj->drawFlags == kFacingRight) {
    obj->x = Moved(obj->x, speed);
    if (obj->x > 270 || !Free(obj->x + 35, obj->y)) obj->drawFlags = kFacingLeft;
  } else {
    obj->x = Moved(obj->x, -speed);
    // Back at x 160 the circuit resumes in SideRun, heading up if the player is above the ball and
    // down otherwise.
    if (obj->x < 160 || !Free(obj->x - 35, obj->y)) {
      bool playerAbove = player != nullptr && player->y < obj->y;
      obj->drawFlags = playerAbove ? kFacingLeft : kFacingRight;
      SetState(obj, kSideRun);
    }
  }
}

void OJCStatekKula::RushLeft() {
  if (speed < ballSpeeds.top) speed += kRushAcceleration;
  const Obj* player = PlayerObj();
  if (obj->drawFlags == kFacingLeft) {
    obj->x = Moved(obj->x, -speed);
    // The leftward rush reaches as far as x 50, then heads back to 160 before the circuit resumes.
    if (obj->x < 50 || !Free(obj->x - 35, obj->y)) obj->drawFlags = kFacingRight;
  } else {
    obj->x = Moved(obj->x, speed);
    if (obj->x > 160 || !Free(obj->x + 35, obj->y)) {
      bool playerAtOrBelow = player != nullptr && player->y >= obj->y;
      obj->drawFlags = playerAtOrBelow ? kFacingRight : kFacingLeft;
      SetState(obj, kSideRun);
    }
  }
}

// OPCZaporaGlowa: the stone head.
#include <cstdlib>

#include "enemies/enemy_rules.h"
#include "enemies/firing.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "talvek/plat/text.h"
#include "world/animation.h"
#include "world/game_world.h"
#include "world/object_ops.h"
#include "world/sound_registry.h"

namespace {

constexpr int kFullEnergy = 5;
constexpr int kKnockedOut = 2;  // state
constexpr int kSocketY = 180;
constexpr int kLowest = 212;       // a sinking head turns below this
constexpr int kOutOfSight = 232;   // a knocked-out head sinks below this...
constexpr int kRecoveryTicks = 65; // ...and comes back after more ticks than this
constexpr int kStrikeAfter = 9;    // sinking ticks before it may strike up again
// Less than 20 pixels to either side, and above the head, draws a strike.
constexpr int kStrikeReach = 20;
constexpr int kStrikeSpeedFactor = 4;
constexpr float kGentleAcceleration = 0.1f;

// The spit: from the mouth, 93 above the neck's foot and 12 to the side.
constexpr int kSpitDifficulty = 3;
constexpr int kMouthHeight = 93;
constexpr int kMouthSide = 12;
constexpr int kSpitDamage = 20;
constexpr int kSpitSpeed = 6;
constexpr int kSpitPause = 20;  // plus up to 19 more

bool OneInThree() { return plat::text::Rand() % 3 == 0; }

}  // namespace

void OPCZaporaGlowa::Start() {
  speed = kStrokeSpeed;
  energy = kFullEnergy;
  int socket = CreateObj(kActionPlane, obj->x, kSocketY, "sprZaporaGlowaDn", 0, 0);
  // link holds the address of the socket's record in the current location's objs, or 0 when
  // CreateObj gave a negative index.
  link = socket >= 0 ? reinterpret_cast<intptr_t>(&theWorld->current->objs[socket]) : 0;
  SetSprite(obj, "sprZaporaGlowa");
  difficulty = obj->state;
  variant = obj->counter;
  // With timer 0, the first active tick takes it to -1, so the head spits as soon as its frame is
  // 0.
  timer = 0;
  sinkTicks = 0;
  baseSpeed = kStrokeBaseSpeed;
  SetState(obj, kEnemyActive);
}

void OPCZaporaGlowa::Update() {
  switch (obj->state) {
    case kEnemyActive: Active(); break;
    case kEnemyTurning: ReverseStroke(this, speed, baseSpeed); break;
    case kKnockedOut: KnockedOut(); break;
  }
  // Checked every tick, in any state, after the state step. A knockout starts sinking on the next
  // tick, with sinkTicks counting from 0.
  if (TakeHits(*obj, energy)) {
    energy = 0;
    SetState(obj, kKnockedOut);
    sinkTicks = 0;
    PlaySound("zakl_kamien");
  }
  ReentryRemoval(this);
}

void OPCZaporaGlowa::Active() {
  --timer;
  if (obj->drawFlags == kStrokeUp) Rise();
  else Sink();
  // The timer keeps falling below 0 until frame 0 comes round; the next pause is 20 to 39 ticks.
  if (obj->frame == 0 && timer < 0) {
    Spit();
    timer = kSpitPause + plat::text::Rand() % kSpitPause;
  }
}

void OPCZaporaGlowa::Rise() {
  speed += StrokeAcceleration(difficulty, kGentleAcceleration);
  MoveY(*obj, -speed);
  bool atTop = (variant == 0 && obj->y < 160) || (variant == 1 && obj->y < 170);
  if (atTop) SetState(obj, kEnemyTurning);
  AnimBackLoop(Socket(), 2);
  AnimLoop(obj, 1);
}

void OPCZaporaGlowa::Sink() {
  AnimLoop(obj, 1);
  AnimLoop(Socket(), 2);
  MoveY(*obj, speed);
  ++sinkTicks;
  // sinkTicks restarts only at a strike, a knockout or a recovery, so after a strike the head
  // sinks at least ten ticks before striking again.
  if (obj->y > kLowest) {
    SetState(obj, kEnemyTurning);
  } else if (PlayerOverhead() && sinkTicks > kStrikeAfter) {
    // It strikes up at the player passing over it.
    sinkTicks = 0;
    SetState(obj, kEnemyActive);
    obj->drawFlags = kStrokeUp;
    // A strike rises at four times the base speed; a base of 2 gives 8, and Rise adds its
    // acceleration on top.
    speed = static_cast<float>(baseSpeed * kStrikeSpeedFactor);
  }
}

bool OPCZaporaGlowa::PlayerOverhead() const {
  const Obj* player = PlayerObj();
  return player != nullptr && player->y < obj->y && std::abs(obj->x - player->x) < kStrikeReach;
}

// Mostly towards the player, one time in three the other way.
void OPCZaporaGlowa::Spit() {
  const Obj* player = PlayerObj();
  if (difficulty < kSpitDifficulty || player == nullptr) return;
  bool left = false;
  // With the player to the left: left two times in three, right otherwise. At the same x: right
  // one time in three, left two in nine, no shot four in nine. With the player to the right:
  // always right.
  if (player->x <= obj->x && !OneInThree()) {
    if (player->x == obj->x && !OneInThree()) return;
    left = true;
  }
  Shot shot;
  shot.tag = "OFCPociskDzialko";
  shot.sprite = "sprPociskLufa";
  shot.x = left ? obj->x - kMouthSide : obj->x + kMouthSide;
  shot.y = obj->y - kMouthHeight;
  shot.angle = left ? 180 : 0;
  shot.speed = kSpitSpeed;
  shot.damage = kSpitDamage;
  Fire(shot);
}

void OPCZaporaGlowa::KnockedOut() {
  AnimLoop(obj, 1);
  ++sinkTicks;
  if (obj->y <= kOutOfSight) {
    AnimForward(Socket(), 2);
    MoveY(*obj, speed);
  }
  // Recovery needs the head below y 232 and at least 66 ticks since the knockout; it then rises
  // again with full energy.
  if (obj->y > kOutOfSight && sinkTicks > kRecoveryTicks) {
    SetState(obj, kEnemyActive);
    sinkTicks = 0;
    obj->drawFlags = kStrokeUp;
    energy = kFullEnergy;
  }
}

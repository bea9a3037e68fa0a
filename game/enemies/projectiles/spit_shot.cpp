// OJCPociskPlujka: the spitting plant's shot. It flies from its muzzle like the wall cannons'
// shell and ends as a splash that fades out over six ticks.
#include "enemies/enemy_rules.h"
#include "enemies/projectiles/enemy_shots.h"
#include "world/animation.h"
#include "world/collision_map.h"
#include "world/game_world.h"
#include "world/probe.h"
#include "world/sound_registry.h"
#include "player/player_spawn.h"

namespace {

constexpr int kStraightUp = 90;
constexpr int kFlying = 0;
constexpr int kSplashing = 1;
constexpr int kSplashStartShade = 30;
constexpr int kSplashShadeStep = 45;
constexpr int kFullShade = 255;

}  // namespace

void OJCPociskPlujka::Start() {
  angle = static_cast<int16_t>(obj->counter);
  SetSprite(obj, angle == kStraightUp ? "sprPociskPlujka" : "sprPociskPlujkaLeft");
  PlaySound("plujka_strzal");
  stepA = 0;
  stepB = obj->value;
  // Speed defaults to 20 and damage to 25 when the record's value or state is 0.
  speed = obj->value != 0 ? obj->value : 20;
  damage = obj->state != 0 ? obj->state : 25;
  originPosX = obj->x;
  originPosY = obj->y;
  // The angle is saved above because counter is cleared here and later holds the splash's shade.
  obj->counter = 0;
  SetState(obj, kFlying);
}

void OJCPociskPlujka::Update() {
  if (obj->state == kFlying) Fly();
  else if (obj->state == kSplashing) Fade();
  if (obj->InUse() && theWorld->current->entered == 1) RemoveEnemy(this);
}

void OJCPociskPlujka::Fly() {
  AnimLoop(obj, 1);
  Probe probe;
  // Placed anew from the muzzle each tick, with both step counts growing by speed.
  ProbeCast(probe, originPosX, originPosY, angle, stepA, stepB);
  stepA += speed;
  stepB += speed;
  obj->x = probe.pointX;
  obj->y = probe.pointY;
  // Leaving the bounds splashes instead of removing the shot, and plays no sound.
  if (OutsideShotBounds(obj->x, obj->y, false)) {
    Splash();
    return;
  }
  uintptr_t tag = MapTagAt(obj->x, obj->y);
  // An empty point, a hazard tag or a dead shot flies on. Anything else splashes, hurting the
  // player when the tag is the player's.
  if (tag == 0 || tag == kTagHazard || alive == 0) return;
  if (tag == kTagPlayer && theWorld->player != nullptr) theWorld->player->obj->hitState += damage;
  Splash();
  PlaySound("plujka_s");
}

void OJCPociskPlujka::Splash() {
  SetKind(obj, kKindShaded);
  obj->counter = kSplashStartShade;
  SetState(obj, kSplashing);
  SetSprite(obj, angle == kStraightUp ? "sprPociskPlujka@" : "sprPociskPlujkaLeft@");
  SetFrame(obj, 0);
}

void OJCPociskPlujka::Fade() {
  AnimForward(obj, 1);
  obj->counter += kSplashShadeStep;
  // From 30 the shade goes 75, 120, 165, 210, 255, 300; at 300 the shot is removed and the shade
  // held at 255, on the sixth fading tick.
  if (obj->counter > kFullShade) {
    RemoveEnemy(this);
    obj->counter = kFullShade;
  }
}

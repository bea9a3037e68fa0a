#pragma once
// The boss, "OFCBoss": a great body circling the middle of its screen on an ellipse, carrying a
// cannon that turns freely and fires at the player on two arcs of the circle. It opens and
// closes its mouth every few seconds, loses at most 2 energy a tick, slows down when almost
// beaten and, once destroyed, falls, explodes, beams the player's ship away and ends the level.
// Its screen scrolls freely both ways.
#include <cstdint>

#include "world/aobj.h"
#include "world/obj.h"

// Obj::state of the boss.
constexpr int kBossFighting = 0;
constexpr int kBossFalling = 2;
constexpr int kBossWaiting = 3;    // for the wreck's last explosions to clear
constexpr int kBossBeaming = 4;    // the ship goes in the beam, then the curtain closes
constexpr int kBossEnding = 5;     // the banner, then the level is won

constexpr int kBossEnergy = 80;
constexpr int kBossRadius = 60;
constexpr int kBossSpeed = 6;
// The most energy one tick of hits takes.
constexpr int kBossHitCap = 2;
// The energy at which it slows to two thirds of its speed.
constexpr int kBossTiredEnergy = 4;

struct BossPlace {
  int x = 0;
  int y = 0;
};
// Where on its ellipse round the middle of the screen the boss stands at `phase` degrees.
BossPlace PlaceOnCircle(int radius, int phase);

class OFCBoss : public AObj {
 public:
  void Start() override;
  void Update() override;

  // `link`: the cannon while it fights; the ship's exit beam later.
  Obj* Linked() const { return reinterpret_cast<Obj*>(link); }

  int32_t energy = 0;
  int32_t radius = 0;
  int32_t speed = 0;
  int32_t fireCounter = 0;  // ticks since the last shot
  int32_t phase = 0;        // place on the ellipse in degrees, 0..359 (0 lowest, 90 rightmost)
  int32_t mouthState = 0;   // 0 waiting, 1 opening, 2 closing
  int32_t mouthTimer = 0;   // ticks since the mouth last closed
  int32_t curtainDone = 0;  // the closing curtain's notify cell

 private:
  // States (boss.cpp and boss_exit.cpp).
  void Fight();
  void Fall();
  void WaitForShip();
  void TakeShipAway();
  void EndLevel();

  void Circle();
  void AnimateMouth();
  void TakeHits();
  void BlowUp();
  void RaiseOverBody(AObj* explosion);
  void SetLinked(int objIndex);
  void RemoveLinked();
};

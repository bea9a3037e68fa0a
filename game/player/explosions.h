#pragma once
// What is left after hits and deaths: explosions and smoke puffs, the bomb's screen-wide flash,
// spinning fragments, ballistic debris with smoke trails, the black curtain of death and
// restart, and falling drops. DeathBurst is how every destroyed thing blows up.
#include <cstdint>

#include "world/aobj.h"

// Obj kinds the effects rely on.
constexpr int kKindOrdinary = 0;  // ordinary enemies
constexpr int kKindDying = 100;   // harmless to touch while it blows up

// Notify-cell values written by the curtain.
constexpr int kCurtainClosed = 2;
constexpr int kCurtainOpening = 3;

// Explosion or smoke puff. With `value` 1 it stays on its last frame (a reusable puff);
// state 1 at binding makes it a shade of strength `counter`.
class OCWybuch : public AObj {
 public:
  void Start() override;
  void Update() override;
  // Follows `target` (unless `value` is 1) and sets *notifyCell to 1 at 40 % of its frames.
  void Attach(Obj* target, int32_t* notifyCell);
  // Stops following and notifying; a puff with `value` cleared then plays out and goes.
  void Release();

  Obj* followed = nullptr;
  int32_t followMark = 0;
  int32_t* notifyCell = nullptr;
};

// The bomb: every ordinary enemy on screen gets 101 damage, then the white flash fades.
class OCWybuchBomb : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t mark = 0;
};

// A spinning fragment flying along `value` degrees; fades after 7 updates.
class OCEffWybuch : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t age = 0;
  int32_t spin = 0;  // 0 none, 1 anticlockwise, 2 clockwise
  int32_t speed = 0;
};

constexpr int kDebrisPuffs = 16;

// A piece of debris thrown at `state` degrees on a parabola, trailing smoke.
class OCOdlamek : public AObj {
 public:
  void Start() override;
  void Update() override;

  int32_t spare = 0;
  int32_t angle = 0;
  int32_t flightTime = 0;
  float offsetX = 0;
  float offsetY = 0;
  float previousOffsetX = 0;
  int32_t startX = 0;
  int32_t startY = 0;
  float speedFactor = 0;
  int32_t smokeSprite = 0;
  int32_t smokeMark = 0;
  OCWybuch* puffs[kDebrisPuffs] = {};
  int32_t puffFlags[kDebrisPuffs] = {};

 private:
  void Fly();
  void Smoke();
  void StopSmoke();
};

// The black curtain on plane 4: mode 0 closes from the right, mode 1 opens to the right.
class OCKurtyna : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t mode = 0;
  int32_t notifyMark = 0;
  int32_t* notifyCell = nullptr;
};

// A falling drop; `counter` 1 on plane 1 ("sprGlut1"), 3 on plane 3 ("sprGlut2").
class OCGlut : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t mark = 0;
};

// Blows `self` up at its position: debris by `kind` (below 20 fragments, 50 plate pieces), a
// big explosion, and a pick-up when `dropUpgrade`. With a notify cell: the cell is 0 now and 1
// once the explosion is 40 % through, and self's kind becomes 100. The explosion is the last
// behaviour made (theWorld->lastAObj).
void DeathBurst(AObj* self, int kind, int32_t* notifyCell, bool dropUpgrade);
// One piece of debris at self's position + (dx, dy); angle 9999 picks one at random.
void SpawnDebris(AObj* self, const char* sprite, int angle, int dx, int dy);
// Closes (mode 0) or opens (mode 1) the curtain; a given cell is set to 0 and then notified.
void StartCurtain(int mode, int32_t* notifyCell);
// An explosion of `sprite` at (x, y) on the action plane; null when the location is full.
OCWybuch* SpawnExplosion(const char* sprite, int x, int y);

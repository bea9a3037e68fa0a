#pragma once
// Ships that do not patrol: the spinning tops and the asteroid circle the middle of the screen on
// a flattened ellipse, the asteroid bursts into four fragments, the ball circuits the right half
// of the screen and rushes at the player, and the wave maker sends incoming ships across.
#include <cstdint>

#include "world/aobj.h"

// The spinning top, "OFCStatekBaczek". The record's counter is its phase on the ellipse.
class OFCStatekBaczek : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t mode = 0;  // 1: shoots
  int32_t radius = 0;
  int32_t speed = 0;
  int32_t difficulty = 0;
  int32_t fireCounter = 0;

 private:
  void Circle();
};

// The second kind of spinning top, "OOCStatekBaczek".
class OOCStatekBaczek : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t mode = 0;
  int32_t radius = 0;
  float speed = 0;
  int32_t difficulty = 0;
  int32_t fireCounter = 0;

 private:
  void Circle();
};

// The asteroid, "OPCStatekAsteroid": circles until the player lines up diagonally with it, then
// bursts into four fragments (also when it is shot down).
class OPCStatekAsteroid : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t mode = 0;  // nonzero: it stays where it is
  int32_t radius = 0;
  int32_t speed = 0;
  int32_t phase = 0;
  int32_t warmUp = 0;
  int32_t difficulty = 0;
  int32_t centreX = 0;
  int32_t centreY = 0;

  void Split();
};

// A fragment of the asteroid, "OPCStatekAsteroid2": flies diagonally in the direction given by its
// drawFlags (0 up right, 1 up left, 2 down left, 3 down right) until it meets something.
class OPCStatekAsteroid2 : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t mode = 0;
  int32_t radius = 0;
  int32_t speed = 0;
  int32_t difficulty = 0;
  int32_t age = 0;

 private:
  void Fly();
};

// The ball, "OJCStatekKula": runs a circuit of the right half of the screen and rushes at the
// player when level with him.
class OJCStatekKula : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  float speed = 0;
  int32_t difficulty = 0;
  int32_t variant = 0;  // nonzero: it only takes damage
  int32_t cooldown = 0;

 private:
  void Run();
  void WatchForThePlayer();
  void BottomRun();
  void SideRun();
  void RushRight();
  void RushLeft();
  void Die();
};

// The speeds every ball uses, taken from the first ball updated in the life of the program.
struct BallSpeeds {
  bool taken = false;
  float top = 0;   // kulaTopSpeed
  float base = 0;  // kulaBaseSpeed
};
extern BallSpeeds ballSpeeds;

// The wave maker, "OCNadlatywaczMaker": never seen, never hit; sends a wave of three when its
// location is entered and single ships at the player's height while he is on the far side.
class OCNadlatywaczMaker : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t alternate = 0;
  int32_t difficulty = 0;
  int32_t interval = 0;

 private:
  void SendWave();
  void SendSingle();
};

// An incoming ship, "OCStatekNadlatywacz": flies across the screen, faster and faster. Facing 0
// flies right, 1 left.
class OCStatekNadlatywacz : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  float speed = 0;
  int32_t difficulty = 0;
  int32_t immune = 0;  // survives the re-entry removal in its first tick
};

// The point of the orbiting ships' flattened ellipse around (centreX, centreY) at `phase` degrees
// (0 the lowest point, 90 the rightmost).
void PlaceOnEllipse(Obj& obj, int centreX, int centreY, int radius, int phase);

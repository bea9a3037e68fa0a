#pragma once
// Ships that fly back and forth across their screen and differ in how they attack.
#include <cstdint>

#include "world/aobj.h"

// The barrel ship, "OFCStatekLufa": shoots ahead every 16 ticks and swings its barrel round as it
// turns.
class OFCStatekLufa : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t difficulty = 0;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t animDelay = 0;
  int32_t fireCounter = 0;

 private:
  void Patrol();
  void Turn();
};

// The saucer, "OOCStatekUfo": spins all the time, shoots ahead every 16 ticks, turns at once.
class OOCStatekUfo : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t difficulty = 0;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t animDelay = 0;
  int32_t fireCounter = 0;

 private:
  void Patrol();
};

// Speed, energy and animation delay of the barrel ship and the saucer by difficulty value.
struct GunshipGrade {
  int speed;
  int energy;
  int animDelay;
};
GunshipGrade GunshipGradeOf(int difficulty);

// The barrel ship's and saucer's shot straight ahead: from (x - dx, y + dy) leftwards when facing
// 0, from (x + dx, y + dy) rightwards when facing 1.
void FireAhead(AObj* self, int dx, int dy);
// Counts the ticks between shots; fires ahead when more than 15 have passed.
void FireAheadEvery16(AObj* self, int32_t& fireCounter, int dx, int dy);

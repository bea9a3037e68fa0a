#pragma once
// Obstacles that bar the way on fixed strokes or hurt by touch rather than by shooting: the rock
// and drill gates, the stone head, the thrusting spear, the liana wall, the mushroom, the big saw
// and the volcano. Their sprites' collision classes do the blocking and the hurting.
#include <cstdint>

#include "world/aobj.h"

// The rock gate, "OPCZaporaSkala": a boulder sliding up and down across the way; worn down by
// 100 points of damage it sinks to the floor.
class OPCZaporaSkala : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t variant = 0;  // 0 rises to y 60, 1 to y 50
  float speed = 0;
  int32_t baseSpeed = 0;
  int32_t difficulty = 0;

 private:
  void Stroke();
  void Sink();
};

// The drill gate, "OPCZaporaSwider": a turning drill thrusting up from the floor (variant 0) or
// down from the ceiling (variant 1); worn down by 100 points of damage it sinks out of the way.
class OPCZaporaSwider : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t variant = 0;
  float speed = 0;
  int32_t baseSpeed = 0;
  int32_t difficulty = 0;

 private:
  void Stroke();
  void Sink();
};

// The stone head, "OPCZaporaGlowa": rises from its socket, sinks, strikes up at a player passing
// over it and spits at him; knocked out it sinks and comes back with full energy. `link` is its
// socket, a plain record.
class OPCZaporaGlowa : public AObj {
 public:
  void Start() override;
  void Update() override;
  Obj* Socket() const { return reinterpret_cast<Obj*>(link); }
  int32_t variant = 0;  // 0 rises to y 160, 1 to y 170
  int32_t timer = 0;    // ticks to the next spit
  int32_t sinkTicks = 0;
  int32_t energy = 0;
  float speed = 0;
  int32_t baseSpeed = 0;
  int32_t difficulty = 0;

 private:
  void Active();
  void Rise();
  void Sink();
  void Spit();
  void KnockedOut();
  bool PlayerOverhead() const;
};

// The thrusting spear, "OJCZaporaOszczep": stabs up out of its sleeve in the floor and draws
// back; under an open sky it brings two rows of ceiling spikes. It takes no damage.
class OJCZaporaOszczep : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t variant = 0;  // 0 stabs up to y 192, 1 to y 182
  float speed = 0;
  int32_t baseSpeed = 0;
  int32_t difficulty = 0;

 private:
  void Stroke();
  void EndStroke();
};

// One segment of the liana wall, "OJCLiana": the player's shots cut it open frame by frame,
// fully cut it stands open for a while, and the vines grow back.
class OJCLiana : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t strength = 0;
  int32_t lastStrength = 0;
  int32_t recheck = 0;  // 1: choose the target frame again

 private:
  void TakeCuts();
  void Growing();
  void StandOpen();
};

// The mushroom, "OJCGrzyb": pops out of the ground at a free place of its range, flies up and
// bursts on whatever it touches, again and again, until 100 points of damage end it.
class OJCGrzyb : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t minX = 0;
  int32_t maxX = 0;
  int32_t delay = 0;
  float speed = 0;
  int32_t baseSpeed = 0;
  int32_t difficulty = 0;

 private:
  void Wait();
  void Emerge();
  void Fly();
  void Burst();
  void BurstOpen();
  void Replace();
  void HideAndWait();
  int32_t FirstWait() const;
};

// The big saw, "OFCPilaBig": a huge blade sweeping in and out from the left edge. It takes no
// damage.
class OFCPilaBig : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t speed = 0;
  int32_t variant = 0;  // 0 sweeps x -115..25, 1 x -36..24
  int32_t difficulty = 0;

 private:
  void Sweep();
};

// The volcano, "OCWulkan": a backdrop in the action plane that soaks up a few hits.
class OCWulkan : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
};

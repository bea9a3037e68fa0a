#pragma once
// The enemies' shots. The firer passes the damage in `state`, the angle in `counter` and the speed
// in `value` (0 asks for the class's default). Step movers advance from where they are every
// tick; origin movers are placed anew from the point they were fired from, so they never drift.
#include <cstdint>

#include "world/aobj.h"

// What every enemy shot keeps.
class EnemyShot : public AObj {
 public:
  int32_t speed = 0;
  int32_t damage = 0;

 protected:
  // Reads speed and damage from the record (or takes the defaults) and plays the firing sound.
  void ReadFiring(const char* sound, int defaultSpeed, int defaultDamage);
  // Steps 3 to 6 of a flight: move to (x, y), leave at the bounds, hit what is there, go when the
  // location is entered again.
  void Arrive(int x, int y, bool wideBounds);
};

// The step movers' flight: one probe of `speed` steps along the angle, then Arrive.
class StepShot : public EnemyShot {
 protected:
  void Flight(int stepSpeed, bool wideBounds);
};

// The cannon shell, "OFCPociskDzialko": the animated shell plays frames 0..10 once, then cycles
// from frame 10 to its last. It may fly far off screen before it goes.
class OFCPociskDzialko : public StepShot {
 public:
  void Start() override;
  void Update() override;
};

// The barrel ships' shot, "OFCPociskLufa".
class OFCPociskLufa : public StepShot {
 public:
  void Start() override;
  void Update() override;
};

// The red flies' plasma shot, "OJCPociskOsa": its own start, the barrel shot's flight.
class OJCPociskOsa : public OFCPociskLufa {
 public:
  void Start() override;
};

// The machine gun's bullet, "OFCPociskKarabin".
class OFCPociskKarabin : public StepShot {
 public:
  void Start() override;
  void Update() override;
};

// The stinker's bomb, "OFCPociskSmierdziel": speed 4 and damage 20, always.
class OFCPociskSmierdziel : public StepShot {
 public:
  void Start() override;
  void Update() override;
};

// The wall cannons' shell, "OJCPociskDzialko", an origin mover: stepA + stepB + 1 probe steps
// from its muzzle, 2 x speed more each tick.
class OJCPociskDzialko : public EnemyShot {
 public:
  void Start() override;
  void Update() override;
  int32_t stepA = 0;
  int32_t stepB = 0;
  int32_t originPosX = 0;
  int32_t originPosY = 0;
};

// The spitting plant's shot, "OJCPociskPlujka", an origin mover that ends as a fading splash.
class OJCPociskPlujka : public AObj {
 public:
  void Start() override;
  void Update() override;
  int16_t angle = 0;
  int32_t speed = 0;
  int32_t damage = 0;
  int32_t stepA = 0;
  int32_t stepB = 0;
  int32_t originPosX = 0;
  int32_t originPosY = 0;

 private:
  void Fly();
  void Splash();
  void Fade();
};

// Whether a point is outside a shot's bounds (the cannon shell's are wider).
bool OutsideShotBounds(int x, int y, bool wideBounds);


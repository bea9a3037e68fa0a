#pragma once
// The guns: stationary enemies that shoot. Two ground turrets swing their barrel towards the
// player, a gun rides a vertical rail, a machine gun recoils, three cannons hang on ceilings or
// stand on floors and aim, a plant spits, a launcher throws spears and an emitter switches an
// electric beam on and off. None of them moves on; a destroyed gun stays as its wreck.
#include <cstdint>

#include "enemies/guns/gun_rules.h"
#include "world/aobj.h"
#include "world/obj.h"

// The tank turret, "OFCDzialko": aims all round, fires only up and to its left, and shrugs off
// ordinary hits while the player flies low.
class OFCDzialko : public AObj {
 public:
  void Start() override;
  void Update() override;
  // Where a shell leaves the barrel at the current frame.
  GunPoint Muzzle() const;
  int32_t energy = 0;

 private:
  void Aim();
  void TakeDamage();
};

// The ground turret, "OOCDzialko": aims from left to right across the upper half and fires at
// either side. The level puts a saucer above each one.
class OOCDzialko : public AObj {
 public:
  void Start() override;
  void Update() override;
  GunPoint Muzzle() const;
  int32_t energy = 0;

 private:
  void Aim();
};

// The rail gun, "OFCDzialkoPoziome": slides up and down its rail to the player's height (ahead
// of him, the further away the higher) and fires bursts to the left.
class OFCDzialkoPoziome : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t reload = 0;
  int32_t difficulty = 0;
  int32_t lastShotFrame = -1;  // a burst frame that stands two ticks fires once

 private:
  void Ride();
  void Burst();
  void Die();
};

// The machine gun, "OFCDzialkoKarabin": fires straight up at intervals, kicking down and easing
// back up.
class OFCDzialkoKarabin : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t interval = 0;
  int32_t difficulty = 0;
  int32_t restY = 0;

 private:
  void Wait();
  void Shoot();
  void Recover();
};

// The ceiling cannon, "OJCDzialkoUp": finds the ceiling above it, then aims down to its facing
// side.
class OJCDzialkoUp : public AObj {
 public:
  void Start() override;
  void Update() override;
  GunPoint Muzzle() const;
  int32_t energy = 0;

 private:
  void Place();
  void Aim();
};

// The liana cannon, "OJCDzialkoLianyUp": hangs from the ceiling and leads its shots ahead of a
// moving player.
class OJCDzialkoLianyUp : public AObj {
 public:
  void Start() override;
  void Update() override;
  GunPoint Muzzle() const;
  int32_t energy = 0;
  int32_t reload = 0;

 private:
  void Place();
  void Aim();
};

// The floor cannon, "OJCDzialkoDown": stands on the floor and aims up to its facing side.
class OJCDzialkoDown : public AObj {
 public:
  void Start() override;
  void Update() override;
  GunPoint Muzzle() const;
  int32_t energy = 0;
  int32_t reload = 0;
  int32_t difficulty = 0;

 private:
  void Aim();
};

// The spitting plant, "OJCDzialkoPlujka": on a floor (spits up) or on a side wall (spits across);
// it can only be hurt while its mouth is open.
class OJCDzialkoPlujka : public AObj {
 public:
  void Start() override;
  void Update() override;
  bool OnWall() const { return variant != 0; }
  int32_t energy = 0;
  int32_t difficulty = 0;
  int32_t wait = 0;
  int32_t animDelay = 0;
  int32_t variant = 0;  // 0 on a floor, otherwise on a side wall

 private:
  void Place();
  void Idle();
  void Spit();
  void Wilt();
};

// The spear launcher, "OPCDzialkoKarabin": on a left wall (throws right), in a corner (throws
// diagonally up) or on a floor (throws up). Every hit adds up; the hundredth point destroys it.
class OPCDzialkoKarabin : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t interval = 0;
  int32_t difficulty = 0;
  int32_t kind = 0;  // 0 on a left wall, 1 in a corner, 2 on a floor

 private:
  void Place();
  void WindUp();
  void Reload();
  void Throw();
};

// The electric current emitter, "OFCPrad": on a ceiling (beam down) or a left wall (beam across),
// it switches its beam on and off. Every hit adds up; the hundredth point destroys it.
class OFCPrad : public AObj {
 public:
  void Start() override;
  void Update() override;
  bool Horizontal() const { return orientation == 1; }
  // The beam's record while it is on, else null.
  Obj* Beam() const { return reinterpret_cast<Obj*>(link); }
  int32_t timer = 0;
  int32_t difficulty = 0;
  int32_t orientation = 0;  // 0 vertical, 1 horizontal, anything else never switches on
  int32_t offTime = 0;
  int32_t onTime = 0;

 private:
  void Cycle();
  void SwitchOn();
  void SwitchOff();
  void Destroy();
};

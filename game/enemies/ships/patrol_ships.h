#pragma once
// Ships that fly back and forth across their screen and differ in how they attack. Each class
// runs, in its Update, its state machine, then the damage step, then the re-entry rule.
#include <cstdint>

#include "world/aobj.h"

// What the barrel ship and the saucer keep.
class Gunship : public AObj {
 public:
  int32_t difficulty = 0;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t animDelay = 0;
  int32_t fireCounter = 0;

 protected:
  // Sprite, facing frame, grade values, the first state.
  void StartGunship(const char* sprite, int frameFacingLeft, int frameFacingRight);
  // The damage step with the common ship death, then the re-entry rule.
  void DamageAndReentry();
};

// The barrel ship, "OFCStatekLufa": shoots ahead every 16 ticks and swings its barrel round as it
// turns.
class OFCStatekLufa : public Gunship {
 public:
  void Start() override;
  void Update() override;

 private:
  void Patrol();
  void Turn();
};

// The saucer, "OOCStatekUfo": spins all the time, shoots ahead every 16 ticks, turns at once.
class OOCStatekUfo : public Gunship {
 public:
  void Start() override;
  void Update() override;

 private:
  void Patrol();
};

// What both repairers keep, and their dash at a player ahead of them: speeding up by 0.4 a tick
// to 10, then slowing by 0.3 a tick back to the speed they had.
class RepairerShip : public AObj {
 public:
  int32_t difficulty = 0;
  int32_t energy = 0;
  float speed = 0;
  int32_t animDelay = 0;
  int32_t dash = 0;  // 0 cruising, 2 speeding up, 1 slowing down
  int32_t baseSpeed = 0;

 protected:
  // Sprite, facing frame, grade values, the first state.
  void StartRepairer(const char* sprite, int frameFacingRight);
  // State 0 without its animation: the trigger (with `sound` played when given), the dash's
  // speed, the move and the patrol's look ahead.
  void DashAndMove(const char* sound);
  // The end of a turn: the other facing, active again, and slowing from whatever speed it had.
  void EndTurn();
  // The damage step with `death` run when it ends the ship; then the re-entry rule.
  void DamageAndReentry(void (*death)(RepairerShip*));
};

// The repairer, "OFCStatekNaprawiacz": works its claw as it flies, mutters now and then, and
// loses the claw when destroyed.
class OFCStatekNaprawiacz : public RepairerShip {
 public:
  void Start() override;
  void Update() override;

 private:
  void Mutter();
  void Turn();
};

// The plain repairer, "OOCStatekNaprawiacz": silent, no claw, no animation in flight.
class OOCStatekNaprawiacz : public RepairerShip {
 public:
  void Start() override;
  void Update() override;

 private:
  void Turn();
};

// What the flies, the spike ship and the drill copter keep. `shooter` is the level line's p4
// (the spike ship is always one). The record's counter counts the ticks between shots.
class TurningShip : public AObj {
 public:
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t difficulty = 0;
  int32_t interval = 0;
  int32_t shooter = 0;

 protected:
  bool IsShooter() const { return shooter == 1; }
  // The damage step with the turn towards whoever shot, when `eligible`. True when the hit
  // destroyed the ship (the caller runs its death and sets energy to 0).
  bool TakeHitsAndTurn(bool eligible);
  // The end of a turn: the other facing and active again.
  void EndTurn();
};

// The fly, "OJCStatekOsa": turns to whoever shoots it (from difficulty 2 on); the red fly
// (shooter) fires ahead every 25 ticks.
class OJCStatekOsa : public TurningShip {
 public:
  void Start() override;
  void Update() override;

 private:
  void Patrol();
  void Turn();
};

// The spike ship, "OPCStatekKolec": throws a spear ahead every 33 ticks, always turns to whoever
// shoots it, and whirrs ("wiertolet2") while any of its kind lives.
class OPCStatekKolec : public TurningShip {
 public:
  void Start() override;
  void Update() override;

 private:
  void Patrol();
  void Turn();
  void ThrowSpear();
};

// The drill copter, "OPCStatekWiertolet": hovers just above or below the player, turning to face
// him; its shooting variant keeps a fire counter but never fires. Drones ("wiertolet") while any
// of its kind lives.
class OPCStatekWiertolet : public TurningShip {
 public:
  void Start() override;
  void Update() override;

 private:
  void Patrol();
  void Turn();
  bool Hovers() const;
};

// The stinker, "OFCStatekSmierdziel": materialises a bomb under itself every 30 ticks of patrol;
// once hit it charges at where the player was, bombs there, and keeps at it until destroyed.
// `link` holds the materialising bomb while a bomb run lasts.
class OFCStatekSmierdziel : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t timer = 0;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t difficulty = 0;
  int32_t targetX = 0;

  // The materialising bomb, or null.
  Obj* Materialisation() const { return reinterpret_cast<Obj*>(link); }

 private:
  void Patrol();
  void Bomb();
  void Charge();
  void BeginBombRun();
  void DropMaterialisation();
};

// The saw ship, "OFCStatekPila": patrols along one axis (p4: 0 horizontally, 1 vertically) and,
// after its first 35 ticks, lunges at a player close across its path; whines ("pila") while any of
// its kind lives.
class OFCStatekPila : public AObj {
 public:
  void Start() override;
  void Update() override;
  int32_t energy = 0;
  int32_t speed = 0;
  int32_t difficulty = 0;
  int32_t axis = 0;
  int32_t lungeDir = 0;  // 0 none; axis 0: 1 down, 2 up; axis 1: 1 left, 2 right
  int32_t lungePhase = 0;  // 0 out, 1 back
  int32_t startY = 0;
  int32_t startX = 0;
  float lungeSpeed = 0;
  int32_t cooldown = 0;

 private:
  void Active();
  void TriggerLunge();
  void LungeAcross();
  void LungeAlong();
  void LungeBack(int32_t& position, int32_t start, float outward);
};

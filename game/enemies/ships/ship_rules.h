#pragma once
// What the patrol ships share beyond the family's rules: grades, the shots ahead, the looping
// machine sounds.
#include <cstdint>

#include "world/aobj.h"

// Speed, energy and animation delay by difficulty value.
struct ShipGrade {
  int speed;
  int energy;
  int animDelay;
};
// The barrel ship and the saucer.
ShipGrade GunshipGradeOf(int difficulty);
// The repairers (their speed is kept as a float).
ShipGrade RepairerGradeOf(int difficulty);
// The flies.
ShipGrade FlyGradeOf(int difficulty);
// The spike ship and the drill copter.
ShipGrade SpikeShipGradeOf(int difficulty);
// The saw ship.
ShipGrade SawShipGradeOf(int difficulty);

// The barrel ship's and saucer's shot straight ahead: from (x - dx, y + dy) leftwards when facing
// 0, from (x + dx, y + dy) rightwards when facing 1.
void FireAhead(AObj* self, int dx, int dy);
// Counts the ticks between shots; fires ahead when more than 15 have passed.
void FireAheadEvery16(AObj* self, int32_t& fireCounter, int dx, int dy);

// The end of a turn: the other facing, and active again.
void TurnAround(AObj* self);

// The end of a ship's Update for ships with a looping machine sound: stops the sound when the ship
// was removed in this tick (by its dying state or by the re-entry rule). Every ship of the class
// shares the sound, so the first one gone silences them all until another plays it again.
void StopLoopWhenRemoved(const AObj* self, const char* sound);

// Whether the player is ahead of the ship, the way it faces, or behind it (level with it is
// neither).
bool PlayerAhead(const Obj& ship, const Obj& player);
bool PlayerBehind(const Obj& ship, const Obj& player);

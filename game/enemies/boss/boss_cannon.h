#pragma once
// The boss's cannon: a plain picture at the boss's centre whose 36 frames point (180 + 10 f)
// degrees, so frame f is the aim angle turned by half a turn, in tens. It turns the shorter way
// round towards the player and fires on two arcs of the boss's circle.
#include "world/obj.h"

constexpr int kCannonFrames = 36;
constexpr int kCannonShellSpeed = 7;
// Ticks that must pass between two shells (it fires on the ninth).
constexpr int kCannonReload = 8;

// The aim angle turned by half a turn, 0..359: the direction whose tens are the frame to aim.
int CannonDirection(int angle);

// One tick of turning towards `direction`: straight there when no wrap is shorter, otherwise one
// step forwards or backwards across the wrap between frames 35 and 0.
void TurnCannon(Obj& cannon, int direction);

// The boss fires only from 100 to 200 and from 270 to 360 degrees of its circle (both ends out).
bool InFiringArc(int phase);

struct MuzzlePoint {
  int x = 0;
  int y = 0;
};
// The barrel's tip for the cannon's frame, from the offsets of the cannon and its marker.
MuzzlePoint CannonMuzzle(const Obj& boss, const Obj& cannon);

// A shell along `angle` from the muzzle.
void FireCannon(const Obj& boss, const Obj& cannon, int angle);

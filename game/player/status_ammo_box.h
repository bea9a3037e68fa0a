#pragma once
// The ammunition box: it rises when the weapon changes or runs low, stays 45 ticks and sinks
// again; a weapon that stays low keeps it up. It shows the three weapons' shots and marks the
// current one.
#include <cstdint>

class PlayerShip;
struct Obj;
struct Screen;

// One tick of the box for the ship's `weapon` and its shots.
void StepAmmoBox(Obj& box, int weapon, const int32_t* ammo);
void StepAmmoBox(const PlayerShip& ship);
void DrawAmmoBox(Screen* screen, const PlayerShip& ship);

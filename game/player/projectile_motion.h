#pragma once
// Straight-line movement of the player's effects and shots along an angle, with the line probe's
// stepping: `speed` one-pixel steps along the longer axis, the other axis following.
#include "world/obj.h"

void StepAlong(Obj& obj, int angle, int speed);
// Far enough off screen that a flying piece is no longer worth keeping.
bool OutOfFlightArea(const Obj& obj);

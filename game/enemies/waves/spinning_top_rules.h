#pragma once
// What the two spinning tops share.
#include "world/aobj.h"

constexpr int kOrbitCentreX = 160;
constexpr int kOrbitCentreY = 100;

// A full turn of phase wraps by |phase - 360|.
int WrapPhase(int phase);
// The barrel shot sideways from (x +- 25, y + 3).
void FireSideways(AObj* self, bool right);

/*
 * Holds what both spinning tops share: phase wrapping past 360, and an "OFCPociskLufa" shot fired
 * 25 pixels to either side at speed 7.
 */
#include "enemies/waves/spinning_top_rules.h"

#include <cstdlib>

#include "enemies/firing.h"

int WrapPhase(int phase) { return phase >= 360 ? std::abs(phase - 360) : phase; }

void FireSideways(AObj* self, bool right) {
  Shot shot;
  shot.tag = "OFCPociskLufa";
  shot.sprite = "sprPociskDzialko";
  shot.x = self->obj->x + (right ? 25 : -25);
  shot.y = self->obj->y + 3;
  shot.angle = right ? 0 : 180;
  shot.speed = 7;
  Fire(shot);
}

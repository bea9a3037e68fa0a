/*
 * Moves an object along an angle's vector by line-probe steps, and bounds where flying pieces are
 * kept.
 */
#include "player/projectile_motion.h"

#include "world/geometry.h"
#include "world/probe.h"

void StepAlong(Obj& obj, int angle, int speed) {
  if (speed < 1) return;
  Probe probe;
  Vector v = AngleVector(angle);
  ProbeWalk(probe, obj.x, obj.y, obj.x + v.dx, obj.y + v.dy, 0, speed - 1);
  obj.x = probe.pointX;
  obj.y = probe.pointY;
}

bool OutOfFlightArea(const Obj& obj) { return obj.x > 500 || obj.x < -180 || obj.y < -140 || obj.y > 340; }

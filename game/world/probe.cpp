/*
 * Steps a point a fixed number of pixels along a line and records where it stops; ProbeCast aims
 * that walk along an angle's vector and tests the collision map at the end point.
 */
#include "world/probe.h"

#include <cmath>
#include <cstdlib>

#include "world/collision_map.h"
#include "world/geometry.h"

int ProbeWalk(Probe& probe, int x0, int y0, int x1, int y1, int a, int b) {
  int dx = x1 - x0;
  int dy = y1 - y0;
  int steps = a + b + 1;
  probe.steps = steps;
  bool alongX = std::abs(dx) >= std::abs(dy);
  int major = alongX ? dx : dy;
  int minor = alongX ? dy : dx;
  int majorStep = major > 0 ? 1 : major < 0 ? -1 : 0;
  // The minor axis moves by the distance ratio on each step: dx 10 and dy 4 give 0.4, so five
  // steps from (0, 0) end at (5, 2); the step count ends the walk, not the target point.
  float minorStep = major != 0 ? static_cast<float>(minor) / static_cast<float>(std::abs(major)) : 0.0f;
  int majorPos = alongX ? x0 : y0;
  float minorPos = static_cast<float>(alongX ? y0 : x0);
  for (int i = 0; i < steps; ++i) {
    majorPos += majorStep;
    minorPos += minorStep;
  }
  int minorPoint = static_cast<int>(std::trunc(minorPos));
  probe.pointX = alongX ? majorPos : minorPoint;
  probe.pointY = alongX ? minorPoint : majorPos;
  return 1;
}

int ProbeCast(Probe& probe, int x0, int y0, int angle, int a, int b) {
  probe.hit = 0;
  Vector v = AngleVector(angle);
  ProbeWalk(probe, x0, y0, x0 + v.dx, y0 + v.dy, a, b);
  probe.hit = MapTagAt(probe.pointX, probe.pointY) == kTagPlayer ? 1 : 0;
  return 1;
}

/*
 * Turns a phase in degrees into a point on a flattened ellipse: x = centreX + radius·sin, y =
 * centreY + 0.7·radius·cos, truncated to int.
 */
#include <cmath>

#include "enemies/waves/wave_ships.h"

namespace {

constexpr double kDegreesToRadians = 0.017543859649122806;  // 1/57, as the orbits have always used
constexpr double kFlattening = 0.7;

}  // namespace

void PlaceOnEllipse(Obj& obj, int centreX, int centreY, int radius, int phase) {
  double angle = phase * kDegreesToRadians;
  obj.x = static_cast<int>(centreX + radius * std::sin(angle));
  obj.y = static_cast<int>(centreY + kFlattening * radius * std::cos(angle));
}

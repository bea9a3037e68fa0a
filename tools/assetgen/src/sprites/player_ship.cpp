/*
 * Builds the player's ship and its engine flame as primitive models in one frame of reference,
 * with the nose towards -x, plus the rotation that poses them. The flame starts at (12.5, -5),
 * just behind the glowing nozzle sphere at (12, -5). Appending the flame to the ship and posing
 * both with playerShipPose therefore keeps the flame on the nozzle at any yaw and pitch.
 */
#include "sprites/player_ship.h"

#include <cmath>

#include "sprites/common.h"

namespace assetgen {

Model playerShipModel() {
  Model m;
  Material hull = mat::of(Ramp::Steel, 0.58f, 0.35f);
  Material plate = mat::of(Ramp::Metal, 0.62f, 0.3f);
  Material dark = mat::of(Ramp::Metal, 0.32f, 0.1f);
  Material stripe = mat::of(Ramp::Red, 0.6f, 0.3f);
  // Fuselage with a pointed nose.
  m.add(Prim::Sphere, {1, 0, 0}, {12, 3.6f, 4.2f}, hull);
  // The nose cone runs from x -7 to -17, rising slightly towards its tip.
  addRod(m, {-7, 0.4f, 0}, {-17, 1.2f, 0}, 3.4f, plate, Prim::Cone);
  // Canopy.
  m.add(Prim::Sphere, {-4, -3, 0}, {5, 2.4f, 2.6f}, mat::glass());
  // Swept wings, seen a little from above.
  for (float side : {-1.0f, 1.0f}) {
    Mat3 sweep = Mat3::rotY(side * 28);
    m.add(Prim::Box, {4, 1.6f, side * 7.5f}, {5.5f, 0.8f, 4.5f}, hull, sweep);
    m.add(Prim::Box, {6.5f, 1.4f, side * 11.5f}, {2.8f, 1.0f, 0.9f}, stripe, sweep);
    // Side engine pods.
    addRod(m, {-1, 2.6f, side * 4.6f}, {11, 2.6f, side * 4.6f}, 2.0f, plate);
  }
  // Main engine on the upper tail, where the flame comes out (x + 12, y - 5).
  addRod(m, {4, -4, 0}, {12, -5, 0}, 2.6f, dark);
  // The nozzle glow marks the point where playerFlameModel starts the flame.
  m.add(Prim::Sphere, {12, -5, 0}, {0.9f, 2.2f, 2.2f}, mat::glow(Ramp::Fire, 0.7f));
  // Tail fin.
  m.add(Prim::Box, {8.5f, -6.5f, 0}, {3.2f, 2.4f, 0.7f}, stripe, Mat3::rotZ(-30));
  // Belly stripe.
  m.add(Prim::Box, {-1, 3.4f, 0}, {7, 0.6f, 2.4f}, stripe);
  return m;
}

Model playerFlameModel(float phase, float length) {
  Model m;
  // Flicker runs at twice the phase's frequency and ranges from 0.7 to 1.0. At phase 0 and length
  // 1, flicker is 0.85 + 0.15 * sin(0.7), about 0.95, so len is about 7.6.
  float flicker = 0.85f + 0.15f * std::sin(phase * 2 * kPi * 2 + 0.7f);
  float len = (8 + 3 * std::sin(phase * 2 * kPi)) * length * flicker;
  Material outer = mat::glow(Ramp::Fire, 0.62f);
  outer.gradient = -0.3f;
  outer.grain = 0.12f;
  outer.grainScale = 0.9f + phase;
  Material core = mat::glow(Ramp::Fire, 0.98f);
  core.gradient = -0.15f;
  addRod(m, {12.5f, -5, 0}, {12.5f + len, -5 + 0.4f, 0}, 2.5f, outer, Prim::Cone);
  // The core is half the outer flame's length and thinner, so the brighter part stays near the
  // nozzle.
  addRod(m, {12.5f, -5, 0}, {12.5f + len * 0.5f, -5 + 0.2f, 0}, 1.4f, core, Prim::Cone);
  return m;
}

Mat3 playerShipPose(float yaw, float pitch) {
  // rotX(22) is the fixed downward view; only yaw and pitch vary between calls.
  return Mat3::rotX(22) * Mat3::rotY(yaw) * Mat3::rotZ(pitch);
}

}  // namespace assetgen

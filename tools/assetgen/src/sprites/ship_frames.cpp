/*
 * Renders enemy ship models into trimmed frames and appends animation sequences to a sprite. The
 * sequences are a looping side-view flight with a sine bob and pitch, front views that nod, and
 * evenly spaced yaw steps of a half turn. Every view is tilted 20 degrees about x, with the
 * hot-spot at the canvas centre.
 */
#include "sprites/ship_frames.h"

#include <cmath>

#include "sprites/common.h"

namespace assetgen {
namespace {
Mat3 pose(float yaw, float pitch) { return Mat3::rotX(20) * Mat3::rotY(yaw) * Mat3::rotZ(pitch); }
}  // namespace

Frame sideFrame(const Model& m, float pitch, float bob, int canvas) {
  Frame f = renderFrame(m.transformed(pose(0, pitch), {0, bob, 0}), canvas, canvas, canvas / 2, canvas / 2);
  trimFrame(f);
  return f;
}

Frame yawFrame(const Model& m, float yaw, int canvas) {
  Frame f = renderFrame(m.transformed(pose(yaw, 0)), canvas, canvas, canvas / 2, canvas / 2);
  trimFrame(f);
  return f;
}

void addFlight(SpriteDef& s, const ModelAt& model, int count, float bobAmount) {
  for (int k = 0; k < count; ++k) {
    float phase = k / float(count);
    float bob = std::sin(phase * 2 * kPi) * bobAmount;
    // The bob is rounded to whole pixels so the ship moves in pixel steps. Pitch swings up to 2
    // degrees in step with it.
    s.frames.push_back(sideFrame(model(phase), std::sin(phase * 2 * kPi) * 2.0f, std::round(bob)));
  }
}

void addFrontTurn(SpriteDef& s, const ModelAt& model, int count) {
  for (int k = 0; k < count; ++k) {
    // Phase runs 0..1 with both ends included. A single frame gets phase 0, which avoids dividing
    // by zero.
    float phase = count > 1 ? k / float(count - 1) : 0;
    float nod = std::sin(phase * kPi) * 12;
    Frame f = renderFrame(model(phase).transformed(Mat3::rotX(20 + nod) * Mat3::rotY(-90)), 80, 80, 40, 40);
    trimFrame(f);
    s.frames.push_back(f);
  }
}

void addHalfTurn(SpriteDef& s, const Model& m, int count) {
  // With count 9 the yaws are -18 to -162 degrees in 18 degree steps, leaving out 0 and -180.
  for (int k = 1; k <= count; ++k) s.frames.push_back(yawFrame(m, -180.0f * k / (count + 1)));
}

}  // namespace assetgen

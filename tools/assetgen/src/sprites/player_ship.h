#pragma once
// The player's ship model, shared by its sprites, the flame sprites and the menu pictures.
#include "gfx/model.h"

namespace assetgen {

// The ship pointing left (nose towards -x), centre at the origin, about 30 px long.
Model playerShipModel();
// The engine flame behind the ship, same frame of reference; phase 0..1 animates it.
Model playerFlameModel(float phase, float length = 1);
// Orientation of the ship: yaw turns it about the vertical axis (0 = pointing left, -90 = towards
// the viewer, -180 = pointing right), pitch lifts the nose (degrees), and the view looks slightly down.
Mat3 playerShipPose(float yaw, float pitch);

}  // namespace assetgen

#pragma once
// Frame helpers for the flying enemies. Models point left (nose towards -x) with their centre at the
// origin. Frames drawn with flag 1 are mirrored by the game, so every facing is stored pointing left;
// turn frames that both turn directions share are front views, which look the same either way.
#include <functional>

#include "core/sprite.h"
#include "gfx/model.h"

namespace assetgen {

using ModelAt = std::function<Model(float phase)>;  // the model at an animation phase 0..1

// Side view (pointing left), optionally pitched and bobbing; hot-spot at the model's centre.
Frame sideFrame(const Model& m, float pitch = 0, float bob = 0, int canvas = 80);
// The ship turned about its vertical axis: yaw 0 points left, -90 faces the viewer, -180 points right.
Frame yawFrame(const Model& m, float yaw, int canvas = 80);
// Frames of a looping flight animation.
void addFlight(SpriteDef& s, const ModelAt& model, int count, float bobAmount = 0.8f);
// Front views nodding slightly: frames shared by both turn directions.
void addFrontTurn(SpriteDef& s, const ModelAt& model, int count);
// A half turn from pointing left towards pointing right (first step after 0, last before -180).
void addHalfTurn(SpriteDef& s, const Model& m, int count);

}  // namespace assetgen

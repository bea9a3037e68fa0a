#pragma once
// Reusable sound recipes: tones with pitch and level curves, filtered noise, explosions, metal
// hits and chimes.
#include <cmath>
#include <functional>
#include <vector>

#include "audio/dsp.h"

namespace assetgen {

using Curve = std::function<float(float t)>;  // t in seconds

Signal tone(float seconds, Osc::Shape shape, const Curve& freq, const Curve& level, float pulseWidth = 0.5f,
            float startPhase = 0);
// Noise through a filter whose cut-off follows a curve.
Signal noise(float seconds, uint64_t seed, Biquad::Type type, const Curve& freq, float q, const Curve& level,
             bool pink = false);
// An explosion of the given size (0 small .. 1 huge).
Signal explosion(float seconds, uint64_t seed, float size);
// Inharmonic ringing of struck metal.
Signal metalHit(float seconds, float base, uint64_t seed);
// A run of bell-like notes (frequencies in Hz), each starting `step` seconds after the last.
Signal chime(const std::vector<float>& notes, float step, float ring, Osc::Shape shape = Osc::Shape::Sine);
// Sums a list of signals (each may have its own start offset in seconds).
Signal layer(std::initializer_list<std::pair<float, Signal>> parts);
// Echoes through a small room.
Signal withRoom(const Signal& s, float size, float wet);
inline float midiHz(float note) { return 440.0f * std::exp2((note - 69) / 12); }

}  // namespace assetgen

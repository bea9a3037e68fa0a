#pragma once
// Reusable sound recipes: tones with pitch and level curves, filtered noise, explosions, metal
// hits and chimes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "audio/dsp.h"

namespace assetgen {

using Curve = std::function<float(float t)>;  // t in seconds

// The curves most recipes are written with: a fixed value, a decay by half-life, and an
// exponential glide from one value to another over `seconds` (then holding).
inline Curve constant(float v) { return [v](float) { return v; }; }
inline Curve fall(float half) { return [half](float t) { return decayEnv(t, half); }; }
inline Curve glide(float from, float to, float seconds) {
  return [=](float t) { return from * std::pow(to / from, std::min(t / seconds, 1.0f)); };
}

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

/*
 * Renders every recipe at kSampleRate from per-sample curves: tone runs one Osc and noise runs one
 * Noise1D through one Biquad, each reading its freq and level curves at t = i / kSampleRate.
 * explosion, metalHit and chime are built only from those two plus mixInto, and layer sums parts
 * at their start offsets. withRoom pads the signal with silence so the Reverb tail can ring out
 * past the dry end.
 */
#include "audio/recipes.h"

#include <cmath>

#include "core/vec.h"

namespace assetgen {

Signal tone(float seconds, Osc::Shape shape, const Curve& freq, const Curve& level, float pulseWidth, float startPhase) {
  // Length rounds to the nearest sample: 0.03 s gives 661.5 + 0.5, so 662 samples.
  Signal s(samplesFor(seconds));
  Osc osc(shape, pulseWidth);
  osc.setPhase(startPhase);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kSampleRate);
    s[i] = osc.next(freq(t)) * level(t);
  }
  return s;
}

Signal noise(float seconds, uint64_t seed, Biquad::Type type, const Curve& freq, float q, const Curve& level, bool pink) {
  Signal s(samplesFor(seconds));
  Noise1D n(seed);
  Biquad f(type, freq(0), q);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kSampleRate);
    // The cut-off is re-set only every 64 samples, so it follows the curve in steps of about 2.9
    // ms at 22050 Hz; sample 0 already uses freq(0) from the constructor.
    if (i % 64 == 0) f.set(freq(t), q);
    s[i] = f.process(pink ? n.pink() * 2 : n.white()) * level(t);
  }
  return s;
}

Signal explosion(float seconds, uint64_t seed, float size) {
  // half is the crack's half-life: 0.08 s at size 0 up to 0.43 s at size 1; the rumble decays at
  // twice that.
  float half = 0.08f + 0.35f * size;
  Signal crack = noise(seconds, seed, Biquad::Type::LowPass, [&](float t) { return 6000 * std::exp(-t * (6 - size * 3)) + 200; },
                       0.7f, [&](float t) { return decayEnv(t, half); });
  Signal rumble = noise(seconds, seed + 1, Biquad::Type::LowPass, [&](float t) { return 180 + 120 * size * std::exp(-t); },
                        1.2f, [&](float t) { return decayEnv(t, half * 2) * 2.5f * (0.3f + size); }, true);
  Signal thump = tone(std::min(seconds, 0.6f), Osc::Shape::Sine, [&](float t) { return 70 - 30 * t; },
                      [&](float t) { return decayEnv(t, 0.08f + 0.1f * size) * (0.6f + size); });
  Signal s = layer({{0, crack}, {0, rumble}, {0, thump}});
  for (float& v : s) v = std::tanh(v * 1.5f);
  return s;
}

Signal metalHit(float seconds, float base, uint64_t seed) {
  static const float ratios[5] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
  Signal s(samplesFor(seconds), 0.0f);
  for (int k = 0; k < 5; ++k) {
    Signal part = tone(seconds, Osc::Shape::Sine, [&](float) { return base * ratios[k]; },
                       [&](float t) { return decayEnv(t, 0.25f / (1 + k * 0.6f)) / (1 + k * 0.5f); });
    mixInto(s, part, 0);
  }
  Signal click = noise(0.03f, seed, Biquad::Type::HighPass, [](float) { return 2000.0f; }, 0.7f,
                       [](float t) { return decayEnv(t, 0.006f); });
  mixInto(s, click, 0, 1.5f);
  return s;
}

Signal chime(const std::vector<float>& notes, float step, float ring, Osc::Shape shape) {
  Signal s;
  for (size_t i = 0; i < notes.size(); ++i) {
    float f = notes[i];
    Signal n = tone(ring, shape, [f](float) { return f; }, [ring](float t) { return decayEnv(t, ring / 4) * std::min(1.0f, t * 400); });
    Signal h = tone(ring, Osc::Shape::Sine, [f](float) { return f * 2.01f; }, [ring](float t) { return 0.3f * decayEnv(t, ring / 7); });
    mixInto(s, n, samplesFor(step * i));
    mixInto(s, h, samplesFor(step * i));
  }
  return s;
}

Signal layer(std::initializer_list<std::pair<float, Signal>> parts) {
  Signal s;
  for (const auto& [start, part] : parts) mixInto(s, part, samplesFor(start));
  return s;
}

Signal withRoom(const Signal& s, float size, float wet) {
  Reverb room(size, 0.4f);
  Signal out = s;
  out.resize(s.size() + samplesFor(0.3f + size), 0.0f);
  // The dry part is scaled by 1 - wet/2 and the reverb output by wet: wet 0.3 keeps 0.85 of the
  // dry signal; past the original end only the reverb tail sounds.
  for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * (1 - wet * 0.5f) + room.process(out[i]) * wet;
  return out;
}

}  // namespace assetgen

/*
 * Synthesizes one note at 22050 Hz from the oscillators, filters and envelopes of audio/dsp.
 * renderNote picks a voice by instrument. The tonal voices size their buffer to the note length
 * plus a release, while bells and percussion use fixed lengths whatever the note's length. Every
 * result is finally scaled by velocity. The seed affects only the pad's starting phases and the
 * drum noise.
 */
#include "music/instruments.h"

#include <cmath>

#include "core/vec.h"

namespace assetgen {
namespace {

// MIDI 69 maps to 440 Hz, and each 12 steps doubles it: 57 maps to 220 Hz.
float hz(float midi) { return 440.0f * std::exp2((midi - 69) / 12); }

Signal bass(const Note& n) {
  float release = 0.08f;
  Signal s(samplesFor(float(n.length) + release, kMusicRate));
  Osc a(Osc::Shape::Saw), b(Osc::Shape::Square, 0.5f);
  Biquad lp(Biquad::Type::LowPass, 400, 1.4f, 0, kMusicRate);
  float f = hz(n.pitch);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kMusicRate);
    // The cutoff is recomputed every 32 samples rather than every sample. It falls from 180 + 1400
    // × velocity Hz toward 180 Hz, so louder notes start brighter.
    if (i % 32 == 0) lp.set(180 + 1400 * decayEnv(t, 0.06f) * n.velocity, 1.6f);
    // The square runs an octave below the saw.
    float v = a.next(f, kMusicRate) * 0.6f + b.next(f * 0.5f, kMusicRate) * 0.4f;
    s[i] = lp.process(v) * adsr(t, 0.005f, 0.1f, 0.7f, release, float(n.length));
  }
  return s;
}

Signal pad(const Note& n, uint64_t seed) {
  float release = 0.9f;
  Signal s(samplesFor(float(n.length) + release, kMusicRate));
  Osc o[3] = {Osc(Osc::Shape::Saw), Osc(Osc::Shape::Saw), Osc(Osc::Shape::Saw)};
  // Each oscillator takes a different byte of the seed as its starting phase; the three saws are
  // detuned by -0.4% and +0.5%.
  for (int k = 0; k < 3; ++k) o[k].setPhase((seed >> (k * 8) & 0xFF) / 255.0f);
  Biquad lp(Biquad::Type::LowPass, 1200, 0.7f, 0, kMusicRate);
  float f = hz(n.pitch);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kMusicRate);
    // The cutoff drifts between 200 and 1200 Hz, with the pitch added to the phase so the notes of
    // a chord do not sweep together.
    if (i % 64 == 0) lp.set(700 + 500 * std::sin(t * 0.8f + n.pitch), 0.8f);
    float v = o[0].next(f * 0.996f, kMusicRate) + o[1].next(f, kMusicRate) + o[2].next(f * 1.005f, kMusicRate);
    s[i] = lp.process(v) * 0.33f * adsr(t, 0.6f, 0.5f, 0.8f, release, float(n.length));
  }
  return s;
}

Signal lead(const Note& n) {
  float release = 0.15f;
  Signal s(samplesFor(float(n.length) + release, kMusicRate));
  Osc o(Osc::Shape::Square, 0.3f);
  Biquad lp(Biquad::Type::LowPass, 2600, 1, 0, kMusicRate);
  float f = hz(n.pitch);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kMusicRate);
    // Vibrato at 5.5 Hz with 0.6% depth, fading in over the first third of a second.
    float vib = 1 + 0.006f * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t * 3);
    s[i] = lp.process(o.next(f * vib, kMusicRate)) * adsr(t, 0.02f, 0.2f, 0.6f, release, float(n.length));
  }
  return s;
}

Signal pluck(const Note& n) {
  // Plucks last at most 0.75 s however long the note is; the square's edge dies out faster than
  // the triangle.
  Signal s(samplesFor(std::min(float(n.length), 0.5f) + 0.25f, kMusicRate));
  Osc o(Osc::Shape::Triangle), p(Osc::Shape::Square, 0.2f);
  float f = hz(n.pitch);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kMusicRate);
    s[i] = (o.next(f, kMusicRate) * 0.7f + p.next(f, kMusicRate) * 0.3f * decayEnv(t, 0.03f)) * decayEnv(t, 0.09f);
  }
  return s;
}

Signal bell(const Note& n) {
  Signal s(samplesFor(1.6f, kMusicRate));
  float f = hz(n.pitch);
  float phaseC = 0, phaseM = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / float(kMusicRate);
    // Two-operator FM: the modulator runs at 3.5 times the carrier, and its index of 2 decays so
    // the tone grows purer.
    phaseM += f * 3.5f / kMusicRate;
    float mod = std::sin(2 * kPi * phaseM) * 2.0f * decayEnv(t, 0.2f);
    phaseC += f / kMusicRate;
    // The 2 ms fade-in stops the sine from starting with a click.
    s[i] = std::sin(2 * kPi * phaseC + mod) * decayEnv(t, 0.35f) * std::min(1.0f, t * 500);
  }
  return s;
}

Signal drum(const Note& n, uint64_t seed) {
  Noise1D noise(seed);
  Signal s;
  switch (n.instrument) {
    case Instrument::Kick: {
      s.resize(samplesFor(0.35f, kMusicRate));
      float phase = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        float t = i / float(kMusicRate);
        // The pitch sweeps from about 155 Hz down toward 45 Hz within the first few tens of
        // milliseconds.
        phase += (45 + 110 * decayEnv(t, 0.02f)) / kMusicRate;
        s[i] = std::sin(2 * kPi * phase) * decayEnv(t, 0.08f) * 1.2f;
      }
      break;
    }
    case Instrument::Snare: {
      s.resize(samplesFor(0.25f, kMusicRate));
      Biquad bp(Biquad::Type::BandPass, 2500, 0.8f, 0, kMusicRate);
      float phase = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        float t = i / float(kMusicRate);
        phase += 190.0f / kMusicRate;
        s[i] = bp.process(noise.white()) * decayEnv(t, 0.05f) * 1.6f + std::sin(2 * kPi * phase) * decayEnv(t, 0.03f) * 0.6f;
      }
      break;
    }
    case Instrument::Hat: {
      s.resize(samplesFor(0.08f, kMusicRate));
      Biquad hp(Biquad::Type::HighPass, 7000, 0.7f, 0, kMusicRate);
      for (size_t i = 0; i < s.size(); ++i) s[i] = hp.process(noise.white()) * decayEnv(i / float(kMusicRate), 0.012f) * 0.6f;
      break;
    }
    case Instrument::Tom: {
      s.resize(samplesFor(0.4f, kMusicRate));
      float phase = 0, f = hz(n.pitch);
      for (size_t i = 0; i < s.size(); ++i) {
        float t = i / float(kMusicRate);
        phase += f * (1 + 0.5f * decayEnv(t, 0.03f)) / kMusicRate;
        s[i] = std::sin(2 * kPi * phase) * decayEnv(t, 0.1f);
      }
      break;
    }
    // Crash, and any instrument not matched above, becomes 1.2 s of high-passed noise.
    default: {
      s.resize(samplesFor(1.2f, kMusicRate));
      Biquad hp(Biquad::Type::HighPass, 4000, 0.6f, 0, kMusicRate);
      for (size_t i = 0; i < s.size(); ++i) s[i] = hp.process(noise.white()) * decayEnv(i / float(kMusicRate), 0.25f) * 0.5f;
    }
  }
  return s;
}

}  // namespace

Signal renderNote(const Note& n, uint64_t seed) {
  Signal s;
  switch (n.instrument) {
    case Instrument::Bass: s = bass(n); break;
    case Instrument::Pad: s = pad(n, seed); break;
    case Instrument::Lead: s = lead(n); break;
    case Instrument::Pluck: s = pluck(n); break;
    case Instrument::Bell: s = bell(n); break;
    default: s = drum(n, seed); break;
  }
  // Applied after each voice, so velocity scales the level of every instrument.
  for (float& v : s) v *= n.velocity;
  return s;
}

}  // namespace assetgen

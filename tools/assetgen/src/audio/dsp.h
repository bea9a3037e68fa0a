#pragma once
// Sound building blocks: oscillators, noise, envelopes, filters and effects, all deterministic.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/rng.h"

namespace assetgen {

using Signal = std::vector<float>;

constexpr int kSampleRate = 22050;
inline int samplesFor(float seconds, int rate = kSampleRate) { return static_cast<int>(seconds * rate + 0.5f); }

// Band-limited oscillators (polyBLEP) with a running phase 0..1.
class Osc {
 public:
  enum class Shape { Sine, Saw, Square, Triangle };
  explicit Osc(Shape shape, float pulseWidth = 0.5f) : shape_(shape), width_(pulseWidth) {}
  float next(float freq, int rate = kSampleRate);
  void setPhase(float p) { phase_ = p; }

 private:
  Shape shape_;
  float width_;
  float phase_ = 0;
  float triState_ = 0;
};

// White noise -1..1 from a seeded stream; pink and brown by filtering it.
class Noise1D {
 public:
  explicit Noise1D(uint64_t seed) : rng_(seed) {}
  float white() { return rng_.uniform() * 2 - 1; }
  float pink();
  float brown();

 private:
  Rng rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

// Two-pole resonant filter (biquad, RBJ cookbook).
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad(Type type, float freq, float q, float gainDb = 0, int rate = kSampleRate);
  void set(float freq, float q, float gainDb = 0);
  float process(float x);

 private:
  Type type_;
  int rate_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay-sustain-release level at time t (seconds) for a note held for `hold` seconds.
float adsr(float t, float attack, float decay, float sustain, float release, float hold);
// Exponential fall from 1 with the given half-life.
inline float decayEnv(float t, float halfLife) { return std::exp2(-t / halfLife); }

// A small room reverb (Schroeder: four combs and two all-passes).
class Reverb {
 public:
  Reverb(float roomSize, float damping, int rate = kSampleRate, int spread = 0);
  float process(float x);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allpasses_;
  float feedback_, damp_;
};

// Helpers on whole signals.
void mixInto(Signal& dst, const Signal& src, int offset, float gain = 1);
void normalise(Signal& s, float peak = 0.89f);
void fadeEdges(Signal& s, float inSeconds, float outSeconds, int rate = kSampleRate);
// Makes the end run seamlessly into the start: the last `seconds` are cross-faded with a copy of
// the part before the start, then removed from the end.
void makeLoop(Signal& s, float seconds, int rate = kSampleRate);
void removeDc(Signal& s);
float peakOf(const Signal& s);

}  // namespace assetgen

/*
 * Sample-level sound building blocks for generated audio: an oscillator, coloured noise, a
 * two-pole filter, an envelope, a comb and allpass reverb, and helpers that edit whole Signal
 * buffers. Osc, Noise1D, Biquad and Reverb keep state between calls and return one output sample
 * per call, so one object serves one stream played in order. Biquad::set precomputes normalised
 * coefficients that process then uses, and the free functions change a Signal in place.
 */
#include "audio/dsp.h"

#include <algorithm>
#include <cmath>

#include "core/vec.h"

namespace assetgen {
namespace {
// Correction near a jump in a waveform whose phase t runs 0..1 in steps of dt. With dt 0.1 and t
// 0.05, t becomes 0.5 and the result is -0.25; at t 0.95 it becomes -0.5 and the result is 0.25.
// Elsewhere it returns 0.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float Osc::next(float freq, int rate) {
  // The phase step is capped at 0.49 of a cycle per sample; a negative frequency gives 0 and
  // freezes the phase. At 440 Hz and 44100 Hz dt is about 0.00998.
  float dt = std::clamp(freq / rate, 0.0f, 0.49f);
  float out = 0;
  switch (shape_) {
    case Shape::Sine: out = std::sin(2 * kPi * phase_); break;
    case Shape::Saw: out = 2 * phase_ - 1 - polyBlep(phase_, dt); break;
    case Shape::Square:
    case Shape::Triangle: {
      float sq = phase_ < width_ ? 1.0f : -1.0f;
      sq += polyBlep(phase_, dt);
      // Moves the falling edge at width_ to phase 0, so the same correction subtracts there.
      float shifted = phase_ + (1 - width_);
      if (shifted >= 1) shifted -= 1;
      sq -= polyBlep(shifted, dt);
      if (shape_ == Shape::Square) {
        out = sq;
      } else {
        // Integrating the square produces the triangle ramps; the factor 4 scales them back up.
        triState_ = dt * sq + (1 - dt) * triState_;  // leaky integration of the square
        out = triState_ * 4;
      }
      break;
    }
  }
  // The phase advances after the sample is computed, so the first call reads the starting phase.
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return out;
}

float Noise1D::pink() {
  float w = white();
  // Three one-pole filters of the same white sample plus a direct term, summed and scaled by 0.25.
  b0_ = 0.99765f * b0_ + w * 0.0990460f;
  b1_ = 0.96300f * b1_ + w * 0.2965164f;
  b2_ = 0.57000f * b2_ + w * 1.0526913f;
  return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

float Noise1D::brown() {
  // A random walk held within ±1 and pulled back toward zero by the 0.998 decay at each step.
  brown_ = std::clamp(brown_ + white() * 0.04f, -1.0f, 1.0f);
  brown_ *= 0.998f;
  return brown_ * 2.5f;
}

Biquad::Biquad(Type type, float freq, float q, float gainDb, int rate) : type_(type), rate_(rate) { set(freq, q, gainDb); }

void Biquad::set(float freq, float q, float gainDb) {
  // Frequency is clamped to 10 Hz..0.45 of the rate and q floored at 0.05, keeping the
  // coefficients finite.
  float w0 = 2 * kPi * std::clamp(freq, 10.0f, rate_ * 0.45f) / rate_;
  float cw = std::cos(w0), sw = std::sin(w0);
  float alpha = sw / (2 * std::max(q, 0.05f));
  float a0 = 1, b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  switch (type_) {
    case Type::LowPass:
      b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Type::BandPass:
      b0 = alpha; b1 = 0; b2 = -alpha;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Type::Peak: {
      // With gainDb 6, A is about 1.41.
      float A = std::pow(10.0f, gainDb / 40);
      b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
      a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
      break;
    }
  }
  // Dividing by a0 leaves process with a leading coefficient of 1.
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

// Uses the last two inputs and outputs, shifted after each sample.
float Biquad::process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Level at time t for a note held until hold, then released linearly from the level reached at
// hold. With attack 0.1, decay 0.2, sustain 0.5, hold 0.2, release 0.4 and t 0.4, the level at
// hold is 0.75 and the result 0.375.
float adsr(float t, float attack, float decay, float sustain, float release, float hold) {
  auto level = [&](float u) {
    if (u < attack) return u / std::max(attack, 1e-5f);
    u -= attack;
    if (u < decay) return 1 - (1 - sustain) * u / std::max(decay, 1e-5f);
    return sustain;
  };
  if (t < hold) return level(t);
  float r = t - hold;
  if (r >= release) return 0;
  return level(hold) * (1 - r / std::max(release, 1e-5f));
}

// Feedback runs from 0.7 to 0.98 as roomSize goes from 0 to 1; delay lengths are scaled by
// rate/44100 after adding spread.
Reverb::Reverb(float roomSize, float damping, int rate, int spread) : feedback_(0.7f + 0.28f * roomSize), damp_(damping) {
  const int combLengths[4] = {1116, 1188, 1277, 1356};
  const int allLengths[2] = {556, 441};
  float scale = rate / 44100.0f;
  for (int l : combLengths) combs_.push_back({std::vector<float>(static_cast<size_t>((l + spread) * scale), 0.0f)});
  for (int l : allLengths) allpasses_.push_back({std::vector<float>(static_cast<size_t>((l + spread) * scale), 0.0f)});
}

float Reverb::process(float x) {
  float out = 0;
  for (auto& c : combs_) {
    float y = c.buf[c.pos];
    // A one-pole smoothing of each comb's output inside its feedback loop, weighted by damp_.
    c.store = y * (1 - damp_) + c.store * damp_;
    c.buf[c.pos] = x + c.store * feedback_;
    c.pos = (c.pos + 1) % c.buf.size();
    out += y;
  }
  // The four comb outputs are averaged, then pass through the allpasses in series.
  out *= 0.25f;
  for (auto& a : allpasses_) {
    float b = a.buf[a.pos];
    a.buf[a.pos] = out + b * 0.5f;
    a.pos = (a.pos + 1) % a.buf.size();
    out = b - out;
  }
  return out;
}

void mixInto(Signal& dst, const Signal& src, int offset, float gain) {
  // A negative offset mixes nothing; otherwise dst grows with zeros to fit src.
  if (offset < 0) return;
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

float peakOf(const Signal& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Scales so the largest magnitude equals peak; an all-zero signal stays unchanged.
void normalise(Signal& s, float peak) {
  float p = peakOf(s);
  if (p <= 0) return;
  for (float& v : s) v *= peak / p;
}

void fadeEdges(Signal& s, float inSeconds, float outSeconds, int rate) {
  int in = std::min<int>(samplesFor(inSeconds, rate), static_cast<int>(s.size()));
  int out = std::min<int>(samplesFor(outSeconds, rate), static_cast<int>(s.size()));
  // Linear ramps, each limited to the signal length; a zero-length fade skips its loop, so nothing
  // divides by zero.
  for (int i = 0; i < in; ++i) s[i] *= float(i) / in;
  for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / out;
}

void makeLoop(Signal& s, float seconds, int rate) {
  // The crossfade is at most half the signal. With 1000 samples and n 100, keep is 900 and samples
  // 900..999 blend into 0..99 with equal-power weights; the new first sample is old sample 900,
  // which followed 899, now the last, so the loop joins without a jump.
  int n = std::min<int>(samplesFor(seconds, rate), static_cast<int>(s.size()) / 2);
  size_t keep = s.size() - n;
  // The tail (which follows the kept part) fades out over the start, which fades in.
  for (int i = 0; i < n; ++i) {
    float t = float(i) / n;
    float in = std::sin(t * kPi / 2), out = std::cos(t * kPi / 2);
    s[i] = s[i] * in + s[keep + i] * out;
  }
  s.resize(keep);
}

void removeDc(Signal& s) {
  float prevIn = 0, prevOut = 0;
  for (float& v : s) {
    // A one-pole high-pass that removes the constant offset.
    float out = v - prevIn + 0.9985f * prevOut;
    prevIn = v;
    prevOut = out;
    v = out;
  }
}

}  // namespace assetgen

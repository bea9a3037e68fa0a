/*
 * Turns a string of one-letter phonemes into a mono speech signal. phones() maps each letter to
 * formant centres, voicing and frication amounts and a duration. schedule lays the letters out as
 * back-to-back timed segments. speak then runs sample by sample: it finds the current segment,
 * eases its amplitudes and formant centres toward that segment's targets, drives three band-pass
 * formant filters with a rounded glottal pulse, and adds band-passed frication noise. The robot
 * style then ring-modulates, band-limits and echoes the result, and DC is removed last.
 */
#include "audio/voice.h"

#include <cmath>
#include <map>

#include "core/vec.h"

namespace assetgen {
namespace {

// plosive makes speak split the segment into a quiet closure and a fading noise burst; trill
// wobbles the voicing at 26 Hz.
struct Phone {
  float f1, f2, f3;   // formants (Hz)
  float voiced;       // voicing amplitude
  float noise;        // frication amplitude
  float noiseFreq;    // centre of the frication band
  float duration;     // seconds
  bool plosive = false;
  bool trill = false;
};

// Built once on first use. Keys are case-sensitive, so 's' and 'S' are different phones; durations
// are in seconds at speed 1.
const std::map<char, Phone>& phones() {
  static const std::map<char, Phone> p = {
      {'a', {730, 1090, 2440, 1, 0, 0, 0.12f}}, {'e', {530, 1840, 2480, 1, 0, 0, 0.11f}},
      {'i', {290, 2250, 3000, 1, 0, 0, 0.10f}}, {'o', {570, 840, 2410, 1, 0, 0, 0.12f}},
      {'u', {320, 870, 2240, 1, 0, 0, 0.11f}},  {'y', {420, 1600, 2500, 1, 0, 0, 0.10f}},
      {'m', {280, 1000, 2200, 0.45f, 0, 0, 0.07f}}, {'n', {280, 1500, 2500, 0.45f, 0, 0, 0.07f}},
      {'N', {280, 1900, 2600, 0.45f, 0, 0, 0.08f}}, {'l', {360, 1300, 2600, 0.7f, 0, 0, 0.06f}},
      {'W', {320, 700, 2200, 0.75f, 0, 0, 0.06f}},  {'j', {280, 2200, 2900, 0.7f, 0, 0, 0.05f}},
      {'r', {460, 1300, 2400, 0.7f, 0, 0, 0.07f, false, true}}, {'v', {300, 1200, 2400, 0.5f, 0.3f, 3500, 0.07f}},
      {'f', {300, 1200, 2400, 0, 0.4f, 5000, 0.08f}}, {'s', {300, 1500, 2500, 0, 0.6f, 6500, 0.09f}},
      {'z', {300, 1500, 2500, 0.45f, 0.45f, 6000, 0.08f}}, {'S', {300, 1500, 2500, 0, 0.6f, 3200, 0.09f}},
      {'Z', {300, 1500, 2500, 0.45f, 0.45f, 3000, 0.08f}}, {'x', {500, 1400, 2500, 0, 0.5f, 1600, 0.08f}},
      {'p', {400, 1000, 2300, 0, 0.7f, 900, 0.06f, true}}, {'b', {400, 1000, 2300, 0.3f, 0.5f, 900, 0.06f, true}},
      {'t', {400, 1700, 2600, 0, 0.7f, 4200, 0.06f, true}}, {'d', {400, 1700, 2600, 0.3f, 0.5f, 4000, 0.06f, true}},
      {'k', {400, 1900, 2500, 0, 0.7f, 2200, 0.07f, true}}, {'g', {400, 1900, 2500, 0.3f, 0.5f, 2100, 0.06f, true}},
      {'c', {400, 1700, 2600, 0, 0.65f, 6000, 0.09f, true}}, {'C', {400, 1700, 2600, 0, 0.65f, 3200, 0.09f, true}},
      {' ', {500, 1500, 2500, 0, 0, 0, 0.07f}},
  };
  return p;
}

struct Segment {
  Phone phone;
  float start, end;
};

// Segments start at 0.05 s so the first sound has a lead-in. Each lasts duration / speed; for
// example, 'a' at speed 2 lasts 0.06 s. Characters missing from the table are dropped without
// leaving a gap.
std::vector<Segment> schedule(const std::string& text, float speed) {
  std::vector<Segment> segs;
  float t = 0.05f;
  for (char c : text) {
    auto it = phones().find(c);
    if (it == phones().end()) continue;
    float d = it->second.duration / speed;
    segs.push_back({it->second, t, t + d});
    t += d;
  }
  return segs;
}

}  // namespace

Signal speak(const std::string& text, const VoiceStyle& style, uint64_t seed) {
  std::vector<Segment> segs = schedule(text, style.speed);
  // An empty schedule still yields 0.2 s of output. Otherwise a 0.12 s tail after the last segment
  // lets the smoothed amplitudes decay and the filters ring out.
  float total = segs.empty() ? 0.2f : segs.back().end + 0.12f;
  Signal out(samplesFor(total), 0.0f);
  Noise1D noise(seed);
  Biquad f1(Biquad::Type::BandPass, 500, 6), f2(Biquad::Type::BandPass, 1500, 8), f3(Biquad::Type::BandPass, 2500, 10);
  Biquad fric(Biquad::Type::BandPass, 4000, 2);
  float cf1 = 500, cf2 = 1500, cf3 = 2500, voiced = 0, fricAmp = 0, fricFreq = 4000;
  float phase = 0;
  size_t seg = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = i / float(kSampleRate);
    while (seg + 1 < segs.size() && t >= segs[seg].end) ++seg;
    // No phone applies before the first segment's start or after the last one's end, so both
    // targets fall to zero there; seg only moves forward because segments are in time order.
    const Phone* ph = segs.empty() || t < segs[0].start || t > segs.back().end ? nullptr : &segs[seg].phone;
    float targetVoiced = ph ? ph->voiced : 0, targetNoise = ph ? ph->noise : 0;
    if (ph && ph->plosive) {
      // u is the fraction of the segment elapsed, from 0 to 1.
      float u = (t - segs[seg].start) / (segs[seg].end - segs[seg].start);
      // Silent closure for the first 55 %, then a burst that starts at 1.4 × noise and falls
      // linearly to 0 at the end; at u = 0.775 it is 0.7 × noise.
      targetNoise = u < 0.55f ? 0 : ph->noise * (1 - (u - 0.55f) / 0.45f) * 1.4f;
      targetVoiced = u < 0.55f ? ph->voiced * 0.4f : ph->voiced;
    }
    // Voicing swings between 0.2 and 1.0 of its target at 26 Hz.
    if (ph && ph->trill) targetVoiced *= 0.6f + 0.4f * std::sin(2 * kPi * 26 * t);
    float k = 0.004f;  // about 10 ms smoothing
    // One-pole easing toward the targets: voicing moves at twice the rate of the formants and
    // frication at three times, so amplitudes settle faster than the formant glides.
    voiced += (targetVoiced - voiced) * k * 2;
    fricAmp += (targetNoise - fricAmp) * k * 3;
    // During silence the formant centres and the frication band keep their last values, so the
    // next phone glides from there; fricFreq jumps rather than eases.
    if (ph) {
      cf1 += (ph->f1 * style.formantShift - cf1) * k;
      cf2 += (ph->f2 * style.formantShift - cf2) * k;
      cf3 += (ph->f3 * style.formantShift - cf3) * k;
      if (ph->noise > 0) fricFreq = ph->noiseFreq;
    }
    // Filters are retuned only every 32 samples. The second argument grows with the centre, for
    // example 730 / 90 ≈ 8.1 for the first formant of 'a'.
    if (i % 32 == 0) {
      f1.set(cf1, cf1 / 90);
      f2.set(cf2, cf2 / 110);
      f3.set(cf3, cf3 / 150);
      fric.set(fricFreq, 1.8f);
    }
    float progress = t / total;
    // Robot voices stay at a flat pitch; otherwise pitch glides linearly from pitch to pitchEnd
    // over the whole output, tail included.
    float f0 = style.robot ? style.pitch : lerp(style.pitch, style.pitchEnd, progress);
    f0 *= 1 + style.vibrato * std::sin(2 * kPi * 5.5f * t);
    // phase counts glottal cycles in 0..1 and wraps once per period.
    phase += f0 / kSampleRate;
    if (phase >= 1) phase -= 1;
    // The pulse occupies the first 60 % of each cycle and is zero for the rest.
    float glottal = (phase < 0.6f ? std::sin(phase / 0.6f * kPi) : 0.0f);  // a rounded pulse
    glottal = glottal * glottal - 0.3f;
    // The breath noise is scaled by voiced, so it vanishes whenever voicing does.
    float source = glottal * voiced + noise.white() * 0.02f * voiced;
    float v = f1.process(source) * 1.0f + f2.process(source) * 0.6f + f3.process(source) * 0.3f;
    v += fric.process(noise.white()) * fricAmp * 0.5f;
    out[i] = v;
  }
  if (style.robot) {
    Biquad hp(Biquad::Type::HighPass, 320, 0.7f), lp(Biquad::Type::LowPass, 3400, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
      // Gain swings between 0.5 and 1.0 at 38 Hz before the 320 Hz high-pass and 3400 Hz low-pass.
      float ring = 0.75f + 0.25f * std::sin(2 * kPi * 38 * i / float(kSampleRate));
      out[i] = lp.process(hp.process(out[i] * ring));
    }
    // The echo source is copied after the band-limiting and added back 45 ms later at 0.3.
    Signal echo = out;
    mixInto(out, echo, samplesFor(0.045f), 0.3f);
  }
  removeDc(out);
  return out;
}

}  // namespace assetgen

/*
 * Mixes a score into one stereo loop. Each note's sound comes from a NoteCache, is panned and
 * gained by its instrument's channel, and is added to a dry bus and, scaled by the channel's send,
 * to a reverb bus. The buses run 3 s past the loop so tails and reverb are computed, and that
 * overhang is then folded onto the start so the loop wraps without a gap. The result is
 * soft-clipped with tanh and normalized to a peak of 0.89.
 */
#include "music/mixer.h"

#include <cmath>
#include <map>
#include <tuple>

#include "core/vec.h"
#include "music/instruments.h"

namespace assetgen {
namespace {

struct Channel {
  float gain, send;
};

Channel channelOf(Instrument i) {
  switch (i) {
    case Instrument::Bass: return {0.55f, 0.05f};
    case Instrument::Pad: return {0.32f, 0.5f};
    case Instrument::Lead: return {0.3f, 0.35f};
    case Instrument::Pluck: return {0.22f, 0.3f};
    case Instrument::Bell: return {0.3f, 0.6f};
    case Instrument::Kick: return {0.7f, 0.05f};
    case Instrument::Snare: return {0.4f, 0.2f};
    case Instrument::Hat: return {0.18f, 0.1f};
    case Instrument::Tom: return {0.45f, 0.2f};
    case Instrument::Crash: return {0.25f, 0.3f};
  }
  return {0.3f, 0.2f};
}

// Most notes of a track repeat exactly (drum hits, bass lines, arpeggios): each distinct one is
// rendered once. Noisy instruments get one of four variations so repeats do not sound frozen.
class NoteCache {
 public:
  explicit NoteCache(uint64_t seed) : seed_(seed) {}
  // The key rounds pitch to cents, length to milliseconds and velocity to thousandths, so tiny
  // float differences do not split identical notes. The variant comes from the note's position in
  // the score, giving up to four renderings of one note, each with its own seed.
  const Signal& get(const Note& n, size_t index) {
    int variant = static_cast<int>(index % 4);
    auto key = std::make_tuple(static_cast<int>(n.instrument), std::lround(n.pitch * 100), std::llround(n.length * 1000),
                               std::lround(n.velocity * 1000), variant);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, renderNote(n, seed_ + variant * 7919 + static_cast<uint64_t>(n.instrument))).first;
    return it->second;
  }

 private:
  uint64_t seed_;
  std::map<std::tuple<int, long, long long, long, int>, Signal> cache_;
};

}  // namespace

Stereo renderScore(const Score& score, uint64_t seed) {
  constexpr float tail = 3.0f;
  size_t loop = static_cast<size_t>(std::llround(score.length * kMusicRate));
  size_t total = loop + samplesFor(tail, kMusicRate);
  Stereo dry{Signal(total, 0.0f), Signal(total, 0.0f)}, send{Signal(total, 0.0f), Signal(total, 0.0f)};
  NoteCache cache(seed);
  for (size_t index = 0; index < score.notes.size(); ++index) {
    const Note& n = score.notes[index];
    const Signal& s = cache.get(n, index);
    Channel ch = channelOf(n.instrument);
    // Constant-power pan: pan -1 gives l = 1 and r = 0, while pan 0 gives 0.707 on both sides.
    float l = std::cos((n.pan + 1) * kPi / 4), r = std::sin((n.pan + 1) * kPi / 4);
    size_t at = static_cast<size_t>(std::llround(n.start * kMusicRate));
    // Sound running past the buffer's end is dropped.
    for (size_t i = 0; i < s.size() && at + i < total; ++i) {
      float v = s[i] * ch.gain;
      dry.left[at + i] += v * l;
      dry.right[at + i] += v * r;
      send.left[at + i] += v * l * ch.send;
      send.right[at + i] += v * r * ch.send;
    }
  }
  Reverb revL(0.75f, 0.35f, kMusicRate, 0), revR(0.75f, 0.35f, kMusicRate, 23);
  for (size_t i = 0; i < total; ++i) {
    dry.left[i] += revL.process(send.left[i]) * 0.8f;
    dry.right[i] += revR.process(send.right[i]) * 0.8f;
  }
  // What rings past the loop's end belongs at its start.
  for (size_t i = loop; i < total; ++i) {
    dry.left[i - loop] += dry.left[i];
    dry.right[i - loop] += dry.right[i];
  }
  dry.left.resize(loop);
  dry.right.resize(loop);
  float peak = std::max(peakOf(dry.left), peakOf(dry.right));
  // Scales the peak to 1.4 before tanh, where tanh(1.4) is about 0.885, so loud passages are
  // squashed more than quiet ones.
  float drive = peak > 0 ? 1.4f / peak : 1;
  for (size_t i = 0; i < loop; ++i) {
    dry.left[i] = std::tanh(dry.left[i] * drive);
    dry.right[i] = std::tanh(dry.right[i] * drive);
  }
  float limited = std::max(peakOf(dry.left), peakOf(dry.right));
  for (size_t i = 0; i < loop; ++i) {
    dry.left[i] *= 0.89f / limited;
    dry.right[i] *= 0.89f / limited;
  }
  return dry;
}

}  // namespace assetgen

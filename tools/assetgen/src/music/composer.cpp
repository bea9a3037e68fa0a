/*
 * Composes a score from a style and seed, with every random draw made in a fixed order so one seed
 * always gives one score. compose sizes the piece in whole four-bar groups, draws two motifs and a
 * bass pattern up front, and then walks eight-bar sections. In each bar, the pad, bass, arpeggio,
 * bell and drum writers append notes to the shared Score through Ctx. Melody is written after each
 * section's bars, one two-bar phrase at a time, reusing the motifs with small shifts.
 */
#include "music/composer.h"

#include <algorithm>
#include <cmath>

#include "core/rng.h"

namespace assetgen {
namespace {

struct Ctx {
  const TrackStyle& style;
  double bar;   // seconds per bar
  double beat;  // seconds per beat
  Score& score;
};

// Wraps a degree into the scale with floor division for the octave. In a seven-note scale, degree
// -1 gives index 6 one octave down, degree -7 gives index 0 one octave down, and degree 9 gives
// index 2 one octave up.
int scaleNote(const TrackStyle& s, int degree, int octave) {
  int n = static_cast<int>(s.scale.size());
  int d = ((degree % n) + n) % n;
  int oct = octave + (degree < 0 && degree % n != 0 ? degree / n - 1 : degree / n);
  return s.root + s.scale[d] + 12 * oct;
}

// Stacks thirds inside the scale: degrees d, d + 2 and d + 4.
std::vector<int> triad(const TrackStyle& s, int degree, int octave) {
  return {scaleNote(s, degree, octave), scaleNote(s, degree + 2, octave), scaleNote(s, degree + 4, octave)};
}

void add(Ctx& c, double start, double len, float pitch, float vel, Instrument ins, float pan = 0) {
  c.score.notes.push_back({start, len, pitch, vel, ins, pan});
}

// Patterns: 0 holds the root for the whole bar; 1 plays eighths; 2 jumps up an octave on the
// off-beats; 3 drops the second and sixth eighths. The bar is assumed to hold eight eighths, since
// bar is four beats.
void bassBar(Ctx& c, double t0, int degree, int pattern) {
  int root = scaleNote(c.style, degree, 0);
  if (pattern == 0) {  // held
    add(c, t0, c.bar * 0.95, float(root), 0.8f, Instrument::Bass);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    bool octave = pattern == 2 && i % 2 == 1;
    if (pattern == 3 && (i == 1 || i == 5)) continue;
    add(c, t0 + i * c.beat / 2, c.beat / 2 * 0.8, float(root + (octave ? 12 : 0)), i % 4 == 0 ? 0.9f : 0.7f, Instrument::Bass);
  }
}

void padBar(Ctx& c, double t0, int degree, float vel) {
  auto notes = triad(c.style, degree, 1);
  float pans[3] = {-0.5f, 0.0f, 0.5f};
  for (int i = 0; i < 3; ++i) add(c, t0, c.bar, float(notes[i]), vel, Instrument::Pad, pans[i]);
}

void arpBar(Ctx& c, double t0, int degree, int variant) {
  auto notes = triad(c.style, degree, 2);
  // Adds the root an octave up, so the orders below index four notes.
  notes.push_back(notes[0] + 12);
  static const int orders[3][8] = {{0, 1, 2, 3, 2, 1, 0, 1}, {0, 2, 1, 3, 0, 2, 1, 3}, {3, 2, 1, 0, 1, 2, 3, 2}};
  for (int i = 0; i < 8; ++i)
    add(c, t0 + i * c.beat / 2, c.beat / 2, float(notes[orders[variant % 3][i]]), i % 2 ? 0.45f : 0.6f, Instrument::Pluck,
        i % 2 ? 0.4f : -0.4f);
}

void bellBar(Ctx& c, double t0, int degree, Rng& rng) {
  auto notes = triad(c.style, degree, 3);
  // Up to two bell notes per bar, each with a 70% chance, one on beat 0 or 1 and one on beat 2 or
  // 3, using a random chord tone and pan.
  for (int i = 0; i < 2; ++i)
    if (rng.chance(0.7f)) add(c, t0 + (i * 2 + rng.range(0, 1)) * c.beat, c.beat, float(notes[rng.below(3)]), 0.35f, Instrument::Bell, rng.uniform(-0.6f, 0.6f));
}

void drumBar(Ctx& c, double t0, DrumStyle style, bool fill, float intensity) {
  auto hit = [&](int step, Instrument ins, float vel, float pitch = 0) {
    add(c, t0 + step * c.beat / 4, 0.1, pitch, vel * intensity, ins, ins == Instrument::Hat ? 0.3f : 0.0f);
  };
  // Sixteen sixteenth-note steps per bar; each style places hits by step number.
  for (int s = 0; s < 16; ++s) {
    switch (style) {
      case DrumStyle::Rock:
        if (s == 0 || s == 8 || s == 10) hit(s, Instrument::Kick, 0.9f);
        if (s == 4 || s == 12) hit(s, Instrument::Snare, 0.8f);
        if (s % 2 == 0) hit(s, Instrument::Hat, s % 4 == 0 ? 0.5f : 0.35f);
        break;
      case DrumStyle::Tribal:
        if (s == 0 || s == 6 || s == 10) hit(s, Instrument::Kick, 0.8f);
        if (s == 3 || s == 11) hit(s, Instrument::Tom, 0.7f, 50);
        if (s == 7 || s == 14) hit(s, Instrument::Tom, 0.6f, 57);
        if (s % 4 == 2) hit(s, Instrument::Hat, 0.3f);
        break;
      case DrumStyle::Machine:
        if (s % 4 == 0) hit(s, Instrument::Kick, 0.9f);
        if (s == 4 || s == 12) hit(s, Instrument::Snare, 0.7f);
        hit(s, Instrument::Hat, s % 2 ? 0.25f : 0.45f);
        break;
      case DrumStyle::Halftime:
        if (s == 0 || s == 3) hit(s, Instrument::Kick, 0.85f);
        if (s == 8) hit(s, Instrument::Snare, 0.8f);
        if (s % 4 == 0) hit(s, Instrument::Hat, 0.35f);
        break;
      case DrumStyle::None: break;
    }
  }
  // The fill adds falling toms over the last four steps, at pitches 52, 49, 46 and 43, on top of
  // the pattern rather than in place of it.
  if (fill && style != DrumStyle::None)
    for (int s = 12; s < 16; ++s) hit(s, Instrument::Tom, 0.6f, 52.0f - (s - 12) * 3);
}

// A two-bar motif: rhythm positions (in eighths) and scale steps relative to the chord root.
struct Motif {
  std::vector<std::pair<int, int>> notes;  // (eighth, step)
  std::vector<int> lengths;
};

// Walks the 16 eighths of two bars. The first eighth always sounds, and later ones sound more
// often as busy rises. Each note moves the step by -2..2, clamped to -3..6, and lengths are cut so
// no note runs past eighth 16. Rests also advance by their drawn length.
Motif makeMotif(Rng& rng, float busy) {
  Motif m;
  int step = 0;
  for (int e = 0; e < 16;) {
    bool play = e == 0 || rng.chance(0.3f + busy * 0.5f);
    int len = rng.chance(0.5f) ? 1 : rng.chance(0.6f) ? 2 : 3;
    if (e % 4 == 0 && rng.chance(0.4f)) len = 2;
    if (play) {
      step += rng.range(-2, 2);
      step = std::clamp(step, -3, 6);
      m.notes.push_back({e, step});
      m.lengths.push_back(std::min(len, 16 - e));
    }
    e += len;
  }
  return m;
}

void melodyPhrase(Ctx& c, double t0, const std::vector<int>& degrees, const Motif& m, int shift, bool resolve) {
  for (size_t i = 0; i < m.notes.size(); ++i) {
    auto [eighth, step] = m.notes[i];
    int bar = eighth / 8;
    int degree = degrees[bar % degrees.size()];
    int s = step + shift;
    // Integer division rounds toward zero, so 3 becomes 2 but -3 becomes -2, both even steps from
    // the chord root.
    if (eighth % 4 == 0) s = (s / 2) * 2;  // strong beats land on chord tones
    // Only the final phrase (resolve) ends on the chord root.
    if (resolve && i + 1 == m.notes.size()) s = 0;
    float pitch = float(scaleNote(c.style, degree + s, 2));
    add(c, t0 + eighth * c.beat / 2, m.lengths[i] * c.beat / 2 * 0.9, pitch, 0.55f, Instrument::Lead, 0.1f);
  }
}

}  // namespace

Score compose(const TrackStyle& style, uint64_t seed) {
  Score score;
  score.title = style.title;
  Rng rng(seed);
  // Four beats per bar: at 100 bpm a bar is 2.4 s and a beat is 0.6 s.
  Ctx c{style, 240.0 / style.bpm, 60.0 / style.bpm, score};
  // Rounds up to whole four-bar groups, with at least eight bars. With 61 s at 100 bpm: 61 / 9.6 =
  // 6.35, which rounds up to 7, giving 28 bars and 4 sections, the last one four bars long.
  int bars = std::max(8, 4 * static_cast<int>(std::ceil(style.minSeconds / (c.bar * 4))));
  int sections = (bars + 7) / 8;
  score.length = bars * c.bar;
  Motif motifA = makeMotif(rng, style.busy), motifB = makeMotif(rng, style.busy);
  int bassPattern = style.drums == DrumStyle::None ? 0 : static_cast<int>(rng.range(1, 3));
  for (int sec = 0; sec < sections; ++sec) {
    // Only pieces with three or more sections get an intro: softer pads, held bass, no arpeggio or
    // melody, and drums at 0.6 only in its second half.
    bool intro = sec == 0 && sections > 2;
    // Odd sections use the second progression when the style has one.
    const auto& prog = style.chords[(sec % 2 == 1 && style.chords.size() > 1) ? 1 : 0];
    for (int b = 0; b < 8 && sec * 8 + b < bars; ++b) {
      double t0 = (sec * 8 + b) * c.bar;
      int degree = prog[b % prog.size()];
      padBar(c, t0, degree, intro ? 0.35f : 0.28f);
      bassBar(c, t0, degree, intro ? 0 : bassPattern);
      if (style.arpeggio && !intro) arpBar(c, t0, degree, sec + b / 4);
      if (style.bells) bellBar(c, t0, degree, rng);
      if (!intro || b >= 4) drumBar(c, t0, style.drums, b == 7, intro ? 0.6f : 1.0f);
      // A crash marks the start of every section after the first.
      if (style.drums != DrumStyle::None && b == 0 && sec > 0) add(c, t0, 0.1, 0, 0.5f, Instrument::Crash);
    }
    if (style.melody && !intro)
      for (int phrase = 0; phrase < 4 && sec * 8 + phrase * 2 + 2 <= bars; ++phrase) {
        std::vector<int> degrees = {prog[(phrase * 2) % prog.size()], prog[(phrase * 2 + 1) % prog.size()]};
        // Odd sections open with motif B for their first two phrases; the third phrase is raised
        // two scale steps.
        const Motif& m = (sec % 2 == 1 && phrase < 2) ? motifB : motifA;
        melodyPhrase(c, (sec * 8 + phrase * 2) * c.bar, degrees, m, phrase == 2 ? 2 : 0, phrase == 3);
      }
  }
  return score;
}

}  // namespace assetgen

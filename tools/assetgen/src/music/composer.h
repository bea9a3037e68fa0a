#pragma once
// Writes a score from a style: a chord progression, a bass line, pads, arpeggios, bells, a melody
// built from a repeated motif, and drums, arranged in eight-bar sections.
#include <cstdint>
#include <string>
#include <vector>

#include "music/score.h"

namespace assetgen {

enum class DrumStyle { None, Rock, Tribal, Machine, Halftime };

struct TrackStyle {
  std::string title;
  float bpm = 100;
  int root = 45;                         // MIDI note of the key's tonic, in the bass register
  std::vector<int> scale;                // semitone offsets of the mode
  std::vector<std::vector<int>> chords;  // progressions (scale degrees of chord roots), one per section kind
  DrumStyle drums = DrumStyle::Rock;
  bool arpeggio = true, melody = true, bells = false;
  float busy = 0.5f;                     // how many notes the melody plays
  float minSeconds = 61;
};

Score compose(const TrackStyle& style, uint64_t seed);

}  // namespace assetgen

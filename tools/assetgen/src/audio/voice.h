#pragma once
// A small formant speech synthesiser for the computer announcements, the monks, the pilot's cry and
// the wingman's radio. Phonemes are single letters: vowels a e i o u y; consonants p b t d k g f v s z
// S (sz) Z (ż) c (ts) C (cz) x (ch) m n N (ń) l W (ł) r j; a space is a short pause.
#include <string>

#include "audio/dsp.h"

namespace assetgen {

struct VoiceStyle {
  float pitch = 115;      // Hz at the start
  float pitchEnd = 95;    // Hz at the end (a falling sentence)
  float vibrato = 0.01f;  // relative depth
  float speed = 1;        // > 1 talks faster
  float formantShift = 1; // > 1 for a smaller (higher) voice
  bool robot = false;     // flat, ring-modulated, band-limited
};

Signal speak(const std::string& phonemes, const VoiceStyle& style, uint64_t seed);

}  // namespace assetgen

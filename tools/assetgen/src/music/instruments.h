#pragma once
// Renders one note of an instrument.
#include "audio/dsp.h"
#include "music/score.h"

namespace assetgen {

constexpr int kMusicRate = 22050;

// The note's sound (mono), starting at its attack; its length includes the release.
Signal renderNote(const Note& note, uint64_t seed);

}  // namespace assetgen

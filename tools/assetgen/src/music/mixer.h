#pragma once
// Renders a score to stereo: every note placed and panned, a reverb send, the tail wrapped onto the
// start so the loop is seamless, then a soft limiter and normalising.
#include <cstdint>

#include "audio/dsp.h"
#include "music/score.h"

namespace assetgen {

struct Stereo {
  Signal left, right;
};

Stereo renderScore(const Score& score, uint64_t seed);

}  // namespace assetgen

#pragma once
// 16-bit PCM WAV files.
#include <cstdint>
#include <vector>

#include "audio/dsp.h"

namespace assetgen {

// The bytes of a mono 16-bit WAV file; samples are clamped to -1..1 and rounded.
std::vector<uint8_t> wavBytes(const Signal& s, int rate = kSampleRate);
// Interleaved stereo.
std::vector<uint8_t> wavBytesStereo(const Signal& left, const Signal& right, int rate);

}  // namespace assetgen

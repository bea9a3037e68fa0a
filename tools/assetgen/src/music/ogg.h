#pragma once
// OGG Vorbis encoding of a stereo track, with the loop tags SDL_mixer understands.
#include <cstdint>
#include <string>
#include <vector>

#include "music/mixer.h"

namespace assetgen {

std::vector<uint8_t> encodeOgg(const Stereo& audio, int rate, const std::string& title, uint32_t serial, float quality);

}  // namespace assetgen

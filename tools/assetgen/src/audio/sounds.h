#pragma once
// The game's sound samples and ambient sounds: what each is and how it is made.
#include <string>
#include <vector>

#include "audio/dsp.h"

namespace assetgen {

struct SoundSpec {
  std::string name;     // as the game names it ("sMenu_Select", "am_jaskinia", ...)
  float level;          // peak after normalising
  bool loop;            // must loop seamlessly
  Signal (*make)(uint64_t seed);
  std::string set;      // "game" for the named samples, else the ambient theme
};

const std::vector<SoundSpec>& gameSounds();
const std::vector<SoundSpec>& ambientSounds();
const std::vector<SoundSpec>& menuSounds();

}  // namespace assetgen

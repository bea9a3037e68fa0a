#pragma once
// What the game needs from the asset generator, written out from the asset inventory: every sprite
// with its smallest frame count, every sample, the music tracks and the other files.
#include <string>
#include <vector>

namespace inventory {

struct SpriteNeed {
  const char* name;
  int minFrames;
};

const std::vector<SpriteNeed>& sprites();
const std::vector<std::string>& samples();
const std::vector<std::string>& loopingSamples();

}  // namespace inventory

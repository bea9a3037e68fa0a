#pragma once
// The player's extras on the command line. Everything else on it is ignored, as the menu hands
// the program the game's volume settings it has no use for.
//   --headless           no window and no sound device shown or heard (SDL's dummy drivers)
//   --first-frame FILE   writes the first picture shown into FILE (BMP)
//   --sync-log FILE      writes a line per picture shown: its time, the clock, the sound queued
#include <string>
#include <vector>

namespace play {

struct Options {
  bool headless = false;
  std::string firstFramePath;
  std::string syncLogPath;
};

Options ParseOptions(const std::vector<std::string>& arguments);

}  // namespace play

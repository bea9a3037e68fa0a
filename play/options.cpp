/*
 * Scans the command line for the player's three flags; a value flag with nothing after it is
 * ignored, as are unknown words.
 */
#include "options.h"

namespace play {

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    if (word == "--headless") options.headless = true;
    else if (word == "--first-frame" && hasValue) options.firstFramePath = arguments[++i];
    else if (word == "--sync-log" && hasValue) options.syncLogPath = arguments[++i];
  }
  return options;
}

}  // namespace play

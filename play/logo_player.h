#pragma once
// The logo player: shows "logo.avi" over the whole screen, then starts the game. The process
// ends with 0 when the game was started and with 1 otherwise.
#include <string>
#include <vector>

namespace play {

int RunLogoPlayer(const std::vector<std::string>& arguments);

}  // namespace play

// play: the logo player ("start.exe" in the install folder).
#include <SDL.h>

#include "logo_player.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  int code = play::RunLogoPlayer(arguments);
  SDL_Quit();
  return code;
}

// halvard: the game.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  Options options;
  std::string error;
  if (!ParseOptions(arguments, options, error)) {
    std::fprintf(stderr, "halvard: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(OptionsHelp().c_str(), stdout);
    return 0;
  }
  return RunGame(options);
}

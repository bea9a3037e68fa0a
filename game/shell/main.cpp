// halvard: the game.
#include <cstdio>
#include <string>
#include <vector>

#include "loader/generate_level_command.h"
#include "loader/level_map_command.h"
#include "shell/data_folder.h"
#include "shell/options.h"
#include "shell/program.h"
#include "talvek/plat/guarded_main.h"
#include "talvek/plat/sys.h"

// Stored options come first and the command line's after them, so the parser sees the command line
// last. A parse error exits with 2, help with 0.
static int RunProgram(int argc, char** argv) {
  std::vector<std::string> arguments = StoredOptions();
  arguments.insert(arguments.end(), argv + 1, argv + argc);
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
  if (!options.generateLevel.empty()) {
    // Without a given seed, the current time seeds generation, so runs differ.
    uint32_t seed = options.seedGiven ? options.seed : static_cast<uint32_t>(plat::sys::Now());
    return GenerateLevelCommand(options.generateLevel, seed, DataFolderFor(options));
  }
  // A level map is made only for a positive number; otherwise the game runs.
  if (options.levelMap > 0)
    return LevelMapCommand(options.levelMap, LevelMapFileName(options.levelMap), DataFolderFor(options));
  return RunGame(options);
}

int main(int argc, char** argv) {
  return plat::sys::GuardedMain("halvard", [&] { return RunProgram(argc, argv); });
}

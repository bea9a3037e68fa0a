/*
 * Generates one level's file from the command line. The directory is made absolute and split into
 * a parent folder and a level name. The data folder points at the parent only for the
 * GenerateLevel call and is then restored. Warnings are counted from before the call, so an
 * unwritten file or any new warning gives status 1.
 */
#include "loader/generate_level_command.h"

#include <cstdio>

#include "common/data_files.h"
#include "levels/level_generation.h"
#include "levels/level_warning.h"
#include "loader/sprite_file_frames.h"
#include "talvek/plat/fs.h"

namespace {

// The folder as an absolute path without a trailing separator (as given when it is too long).
std::string Absolute(const std::string& folder) {
  // An empty folder means the current one, and if FullPath returns nothing the folder is kept as
  // given.
  std::string full = plat::fs::FullPath(folder.empty() ? std::string(".") : folder);
  if (full.empty()) full = folder;
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

}  // namespace

int GenerateLevelCommand(const std::string& directory, uint32_t seed, const std::string& dataFolder) {
  std::string path = Absolute(directory);
  if (!plat::fs::IsDirectory(path)) {
    std::fprintf(stderr, "halvard: --generate-level: \"%s\" is not a level directory\n", directory.c_str());
    return 1;
  }
  // The level is named relative to its parent folder, as the level list names it.
  size_t slash = path.find_last_of('/');
  // For example, "/data/jungle" gives parent "/data" and name "jungle"; in "/jungle" the slash is
  // at 0, so the parent is "/".
  std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
  std::string name = path.substr(slash + 1);
  SpriteFileFrames frames(Absolute(dataFolder));
  std::string previousFolder = contracts::DataFolder();
  contracts::SetDataFolder(parent);
  int warningsBefore = LevelWarningCount();
  bool written = GenerateLevel(name, seed, &frames);
  contracts::SetDataFolder(previousFolder);
  int warnings = LevelWarningCount() - warningsBefore;
  std::string file = path + "/level";
  if (!written) {
    std::fprintf(stderr, "halvard: %s: no level file written\n", file.c_str());
    return 1;
  }
  if (warnings > 0) {
    std::fprintf(stderr, "halvard: %s written, but its definitions gave %d warning(s)\n", file.c_str(), warnings);
    return 1;
  }
  std::printf("halvard: %s written (seed %u)\n", file.c_str(), seed);
  return 0;
}

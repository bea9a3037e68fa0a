// levelgen DIR [--seed N] [--assets FOLDER] [--strict]
// Writes the "level" file of the level directory DIR from its "types" and "level_bin" with the
// game's own generator, seeded with N (default 1). FOLDER is a generated asset folder whose
// sprites/ gives the frame counts that random-frame (t_rand) walls need. With --strict any
// warning about the definitions fails the run (the build's levels must be clean).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/data_files.h"
#include "levels/level_generation.h"
#include "levels/level_warning.h"
#include "sprite_frame_table.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: levelgen DIR [--seed N] [--assets FOLDER] [--strict]\n");
  return 2;
}

bool ReadSeed(const char* text, uint32_t& seed) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value > UINT32_MAX || text[0] == '-')
    return false;
  seed = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string directory, assets;
  uint32_t seed = 1;
  bool strict = false;
  for (int arg = 1; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "--seed") == 0 && arg + 1 < argc) {
      if (!ReadSeed(argv[++arg], seed)) return Usage();
    } else if (std::strcmp(argv[arg], "--assets") == 0 && arg + 1 < argc) {
      assets = std::filesystem::absolute(argv[++arg]).lexically_normal().string();
    } else if (std::strcmp(argv[arg], "--strict") == 0) {
      strict = true;
    } else if (argv[arg][0] != '-' && directory.empty()) {
      directory = argv[arg];
    } else {
      return Usage();
    }
  }
  if (directory.empty()) return Usage();
  // The level directory is named relative to its data folder, as the level list names it.
  std::filesystem::path path = std::filesystem::path(directory).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  contracts::SetDataFolder(path.has_parent_path() ? path.parent_path().string() : std::string());
  levelgen::SpriteFrameTable frames(assets);
  if (!GenerateLevel(path.filename().string(), seed, &frames)) {
    std::fprintf(stderr, "levelgen: %s: no level file written\n", directory.c_str());
    return 1;
  }
  if (strict && LevelWarningCount() > 0) {
    std::fprintf(stderr, "levelgen: %s: the definitions gave %d warning(s)\n", directory.c_str(),
                 LevelWarningCount());
    return 1;
  }
  return 0;
}

#pragma once
// The game as it ships, in the test's sandbox: the hand-written data copied (so level files may
// be written there) and the generated assets linked from the build. A world made from it with
// every class and hook the game installs.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_files.h"
#include "levels/level_generation.h"
#include "loader/game_hooks.h"
#include "loader/sprite_file_frames.h"
#include "shell/front_end.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/world_hooks.h"
#include "world/world_resources.h"

namespace loader_test {

inline std::string AssetsFolder() { return std::string(TALVEK_BINARY_DIR) + "/assets"; }

// False when the build has not made the assets.
inline bool UseGameData() {
  namespace fs = std::filesystem;
  if (!fs::is_directory(AssetsFolder() + "/sprites")) return false;
  contracts::SetDataFolder("");
  fs::copy(std::string(TALVEK_SOURCE_DIR) + "/data", ".",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const char* folder : {"sprites", "sounds", "music", "palette"})
    if (!fs::exists(folder)) fs::create_directory_symlink(AssetsFolder() + "/" + folder, folder);
  for (const fs::directory_entry& font : fs::directory_iterator(AssetsFolder() + "/fonts"))
    if (!fs::exists(font.path().filename())) fs::create_symlink(font.path(), font.path().filename());
  return true;
}

// The level file of a level directory of the sandbox, written as the build writes it.
inline bool GenerateGameLevel(const char* directory, uint32_t seed) {
  SpriteFileFrames frames(std::filesystem::absolute(".").string());
  return GenerateLevel(directory, seed, &frames);
}

// A world with the game's resources, classes and hooks.
class GameWorldTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!UseGameData()) FAIL() << "the build has not made the assets";
    theWorld = NewGameWorld();
    InstallGameHooks();
    LoadWorldResources();
  }
  void TearDown() override {
    if (theWorld != nullptr) ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    frontEndHooks = FrontEndHooks{};
    ClearBehaviourClasses();
  }
};

}  // namespace loader_test

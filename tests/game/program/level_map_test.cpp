// The level maps of the contact sheets, drawn by the real staged game: every location of the
// level file in its grid, half size, and a clear refusal of a level the list does not have.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pendra/png_image.h"
#include "sandbox.h"
#include "talvek/plat/fs.h"

namespace {

const std::string kStagedGame = TALVEK_BINARY_DIR "/stage/game/halvard";

int RunStagedGame(const std::string& arguments) {
  std::string command = "'" + kStagedGame + "' " + arguments + " >output.txt 2>errors.txt";
  int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(LevelMap, TheFirstLevelIsDrawnLocationByLocationInItsGrid) {
  ASSERT_TRUE(std::filesystem::exists(kStagedGame)) << "build the stage_game target first";
  ASSERT_EQ(RunStagedGame("--level-map 1"), 0) << testing_support::ReadFile("errors.txt");
  std::string printed = testing_support::ReadFile("output.txt");
  EXPECT_NE(printed.find("level 1 (level01)"), std::string::npos) << printed;
  auto bytes = testing_support::ReadFile("level-map-01.png");
  pendra::IndexedImage map;
  std::string error;
  ASSERT_TRUE(pendra::DecodeIndexedPng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "level-map-01.png", map,
                                       error))
      << error;
  // Half-size locations of 160 x 100 with 4 px between them and round the edge.
  EXPECT_EQ((map.width - 4) % 164, 0) << map.width;
  EXPECT_EQ((map.height - 4) % 104, 0) << map.height;
  EXPECT_GE((map.width - 4) / 164, 2) << "the first level is more than one location wide";
}

TEST(LevelMap, ALevelTheListDoesNotHaveIsRefusedByNumber) {
  ASSERT_TRUE(std::filesystem::exists(kStagedGame)) << "build the stage_game target first";
  EXPECT_EQ(RunStagedGame("--level-map 26"), 1);
  EXPECT_NE(testing_support::ReadFile("errors.txt").find("has 10 level(s), not 26"), std::string::npos)
      << testing_support::ReadFile("errors.txt");
  EXPECT_FALSE(std::filesystem::exists("level-map-26.png"));
}

}  // namespace

// `halvard --generate-level DIR --seed N`: the option, and the level file it writes from a level
// directory named by any path, with random-frame walls counted from the data folder's sprites.
#include <gtest/gtest.h>

#include <filesystem>

#include "loader/generate_level_command.h"
#include "loader_test_support.h"
#include "shell/options.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh copy of the JUNGLE_small fixture, a gamedata sprite file giving
// sprDodP2 its frame count, the golden level text, and no written level file.
class GenerateLevelCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder("");
    fs::create_directories("work");
    fs::copy(fs::path(TALVEK_FIXTURES_DIR) / "levels" / "JUNGLE_small", "work/JUNGLE_small",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The golden file counts three frames for sprDodP2.
    loader_test::WriteFile("gamedata/sprites/sprdodp2.spr", "frames:\n3\n");
    // An empty golden file would make every later comparison pass trivially.
    expected = loader_test::ReadFile("work/JUNGLE_small/expected_level");
    ASSERT_FALSE(expected.empty());
    fs::remove("work/JUNGLE_small/level");
  }

  // Both streams are captured around the call so tests can search out and err for the command's
  // messages.
  int Run(const std::string& directory, uint32_t seed, const std::string& dataFolder) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = GenerateLevelCommand(directory, seed, dataFolder);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }

  std::string expected, out, err;
};

// With seed 41 fixed, the relative path, the path with a trailing slash and the absolute path must
// all write the same golden bytes.
TEST_F(GenerateLevelCommandTest, WritesTheGoldenFileFromARelativeOrAbsolutePath) {
  for (const std::string& directory :
       {std::string("work/JUNGLE_small"), std::string("work/JUNGLE_small/"), fs::absolute("work/JUNGLE_small").string()}) {
    // The file is removed before each run so a stale copy from the last run cannot pass the
    // comparison.
    fs::remove("work/JUNGLE_small/level");
    ASSERT_EQ(Run(directory, 41, "gamedata"), 0) << directory << ": " << err;
    EXPECT_EQ(loader_test::ReadFile("work/JUNGLE_small/level"), expected) << directory;
    EXPECT_NE(out.find("JUNGLE_small/level written (seed 41)"), std::string::npos) << out;
  }
  // The fixture set the data folder to "" before the runs, and the command must leave it at ""
  // again.
  EXPECT_EQ(contracts::DataFolder(), "") << "the data folder is given back";
}

// "nowhere" has no sprite file, so sprDodP2's frames cannot be counted: the status is 1 and one
// box names the sprite, yet the level file is still written.
TEST_F(GenerateLevelCommandTest, ASpriteWithoutFramesFailsTheRunButTheFileIsWritten) {
  size_t before = loader_test::BoxCount();
  EXPECT_EQ(Run("work/JUNGLE_small", 41, "nowhere"), 1);
  EXPECT_NE(err.find("written, but its definitions gave 1 warning(s)"), std::string::npos) << err;
  EXPECT_FALSE(loader_test::ReadFile("work/JUNGLE_small/level").empty());
  std::vector<std::string> boxes = loader_test::BoxesSince(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("sprDodP2"), std::string::npos) << boxes[0];
}

// A missing directory is rejected outright; an existing empty one fails with no level file left
// behind.
TEST_F(GenerateLevelCommandTest, ADirectoryThatIsNotThereWritesNothing) {
  EXPECT_EQ(Run("work/nothing", 1, "gamedata"), 1);
  EXPECT_NE(err.find("\"work/nothing\" is not a level directory"), std::string::npos) << err;
  fs::create_directories("work/empty");
  EXPECT_EQ(Run("work/empty", 1, "gamedata"), 1);
  EXPECT_NE(err.find("work/empty/level: no level file written"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("work/empty/level"));
}

// Both the option's value and the seed are parsed, the option alone fails with an exact message,
// and the help text lists the option.
TEST(GenerateLevelOption, TakesTheDirectoryAndIsListedInTheHelp) {
  Options options;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--generate-level", "data/level01", "--seed", "7"}, options, error)) << error;
  EXPECT_EQ(options.generateLevel, "data/level01");
  EXPECT_EQ(options.seed, 7u);
  Options missing;
  EXPECT_FALSE(ParseOptions({"--generate-level"}, missing, error));
  EXPECT_EQ(error, "--generate-level needs a value");
  EXPECT_NE(OptionsHelp().find("--generate-level DIR"), std::string::npos);
}

}  // namespace

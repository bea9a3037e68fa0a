// The same seed gives the same bytes: a second run of the generator over a sample of the jobs
// (every palette, font and sound job, and a few of the heavier pictures, a track and the video)
// writes files identical to the build's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "asset_files.h"

namespace {

TEST(Generator, SameSeedGivesTheSameBytes) {
  std::filesystem::path out = std::filesystem::current_path() / "regenerated";
  std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --out \"" + out.string() +
                    "\" --seed 1997 --only palette,fonts,sounds --job sprObject,sprMenuM,sprJaskPZ1,music/track04.ogg,logo.avi"
                    " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out)) {
    if (!e.is_regular_file() || e.path().filename() == "manifest.txt") continue;
    auto rel = std::filesystem::relative(e.path(), out);
    EXPECT_EQ(assets::readBytes(e.path()), assets::readBytes(assets::root() / rel)) << rel;
    ++compared;
  }
  EXPECT_GT(compared, 60);
}

TEST(Generator, RefusesBadArgumentsWithAMessage) {
  std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --out x --seed twelve 2> err.txt";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  auto err = assets::readBytes("err.txt");
  EXPECT_NE(std::string(err.begin(), err.end()).find("--seed"), std::string::npos);
}

}  // namespace

// The first level as it ships: its definitions read cleanly, its map is a connected cave of at
// least fifteen locations with check-points, pick-up cells and an exit, and the level file the
// build writes from them fits every request and names only sprites of its sprite list.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "common/data_files.h"
#include "level_test_support.h"
#include "levels/level_generation.h"

namespace {

// Source data folder; the fixture reads the level's definitions from it, and Generate copies the
// definition files out of it.
const std::string kDataFolder = std::string(TALVEK_SOURCE_DIR) + "/data";

// Takes the seed the build uses from the build's seed list, so a line "LEVELGEN_SEED_level01 1234"
// gives 1234; with no such line the seed is 1.
uint32_t BuildSeed() {
  std::string seeds = level_tests::ReadWholeFile(std::string(TALVEK_SOURCE_DIR) +
                                                 "/tools/levelgen/level_seeds.cmake");
  std::smatch match;
  if (std::regex_search(seeds, match, std::regex(R"(LEVELGEN_SEED_level01\s+(\d+))")))
    return static_cast<uint32_t>(std::stoul(match[1]));
  return 1;
}

class Level01 : public testing::Test {
 protected:
  // Sets the data folder before the level is read, and keeps the current box count in before_ so
  // that WarningsSince reports only this test's warnings.
  void SetUp() override {
    contracts::SetDataFolder(kDataFolder);
    before_ = level_tests::BoxCount();
    ASSERT_TRUE(plan_.ReadDefinitions("level01", &world_));
  }
  void TearDown() override { contracts::SetDataFolder(""); }

  // Clears the data folder and copies the three definition files into a level01 folder under the
  // current directory. It then generates there with the build's seed and returns the level file
  // written beside the copies, or an empty string if none was written.
  std::string Generate() {
    contracts::SetDataFolder("");
    std::filesystem::create_directories("level01");
    for (const char* file : {"types", "level_bin", "lista_spr"})
      std::filesystem::copy_file(kDataFolder + "/level01/" + file, std::string("level01/") + file,
                                 std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(GenerateLevel("level01", BuildSeed(), &world_));
    return level_tests::ReadWholeFile("level01/level");
  }

  int CountLetter(char letter) const {
    int count = 0;
    for (int row = 0; row <= plan_.LastRow(); ++row)
      for (char ch : plan_.MapRow(row)) count += ch == letter;
    return count;
  }

  LevelPlan plan_;
  level_tests::RecordingWorld world_;
  size_t before_ = 0;
};

TEST_F(Level01, DefinitionsReadWithoutWarnings) {
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
  EXPECT_GT(plan_.LastWallIndex(), 30);
}

// Runs a breadth-first search over the four direct neighbours from the start cell. It adds only
// cells that IsFilled accepts, so its count equals the filled count only when no filled cell is
// cut off.
TEST_F(Level01, TheMapIsAConnectedCaveOfAtLeastFifteenLocations) {
  ASSERT_TRUE(plan_.IsFilled(plan_.StartRow(), plan_.StartColumn()));
  std::set<std::pair<int, int>> reached{{plan_.StartRow(), plan_.StartColumn()}};
  std::deque<std::pair<int, int>> open(reached.begin(), reached.end());
  while (!open.empty()) {
    auto [row, column] = open.front();
    open.pop_front();
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (plan_.IsFilled(row + dr, column + dc) && reached.insert({row + dr, column + dc}).second)
        open.push_back({row + dr, column + dc});
  }
  int filled = 0;
  for (int row = 0; row <= plan_.LastRow(); ++row)
    for (int column = 0; column < static_cast<int>(plan_.MapRow(row).size()); ++column)
      filled += plan_.IsFilled(row, column);
  EXPECT_GE(filled, 15);
  EXPECT_EQ(static_cast<int>(reached.size()), filled)
      << "every location can be reached from the start";
  EXPECT_GE(CountLetter('S'), 2) << "check-points";
  EXPECT_GE(CountLetter('U'), 1) << "upgrade cells";
  EXPECT_EQ(CountLetter('B'), 1) << "one exit";
  EXPECT_EQ(plan_.MapRow(plan_.StartRow())[static_cast<size_t>(plan_.StartColumn())], 'N')
      << "the ship starts in a quiet location";
}

// The first level is an exit mission: the start check-point announces "textLev0" because the
// level has a t_end type and no mission items.
TEST_F(Level01, IsAnExitMission) {
  EXPECT_GE(plan_.PrimitiveTypeIndex("t_end"), 0);
  for (const char* item : {"t_key", "t_mnich", "t_pilot", "t_generator"})
    EXPECT_LT(plan_.PrimitiveTypeIndex(item), 0) << item;
  // t_saver must sit past index 0, which the last check keeps for t_zero, and outside 20 through
  // 23 inclusive, so an index of 21 fails.
  int saver = plan_.PrimitiveTypeIndex("t_saver");
  EXPECT_GT(saver, 0);
  EXPECT_FALSE(saver >= 20 && saver <= 23);
  EXPECT_EQ(plan_.PrimitiveTypeName(0), "t_zero");
}

// For each code, counts the walls of the walls group whose flags hold every bit of that code. A
// wall with flags 0x0103 counts for both 0x0101 and 0x0102. Each code must match exactly two
// walls, checking indices 0 through LastWallIndex inclusive.
TEST_F(Level01, EveryWallSideHasTwoPieces) {
  int walls = plan_.MainTypeIndex("walls");
  for (int code :
       {0x0101, 0x0102, 0x0104, 0x2001, 0x2002, 0x2004, 0x1001, 0x1002, 0x0201, 0x0202}) {
    int pieces = 0;
    for (int i = 0; i <= plan_.LastWallIndex(); ++i)
      pieces += plan_.Wall(i).group == walls && (plan_.Wall(i).flags & code) == code;
    EXPECT_EQ(pieces, 2) << std::hex << code;
  }
}

TEST_F(Level01, TheLevelFileFitsEveryRequestAndNamesListedSprites) {
  std::string level = Generate();
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
  EXPECT_EQ(level.find("brak_obj"), std::string::npos);
  std::set<std::string> listed;
  std::istringstream list(level_tests::ReadWholeFile(kDataFolder + "/level01/lista_spr"));
  std::string line;
  // Skips empty lines, '#' lines and the exact "spr:" header. Each name is the text before the
  // first comma, kept in its own letter case, so sprite names must match exactly.
  while (std::getline(list, line))
    if (!line.empty() && line[0] != '#' && line != "spr:")
      listed.insert(line.substr(0, line.find(',')));
  int exits = 0, savers = 0, makers = 0;
  std::istringstream lines(level);
  while (std::getline(lines, line)) {
    if (line.rfind("t_", 0) != 0) continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    ASSERT_EQ(fields.size(), 9u) << line;
    // Only t_zero and t_anim lines have their fourth field, the sprite, checked against the list.
    if (fields[0] == "t_zero" || fields[0] == "t_anim") {
      EXPECT_TRUE(listed.count(fields[3])) << line;
    }
    exits += fields[0] == "t_end";
    savers += fields[0] == "t_saver";
    makers += fields[0] == "t_UpgradeMaker";
    if (fields[0] == "t_saver") {
      EXPECT_EQ(fields[7], "0") << "a placed check-point";
    }
  }
  // Requires one exit line and one check-point line per S cell; makers may outnumber U cells.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(savers, CountLetter('S'));
  EXPECT_GE(makers, CountLetter('U'));
}

// Holds only while generation with the same seed and definitions writes identical text. A build
// file that is missing reads as empty and fails the test with a message.
TEST_F(Level01, TheBuiltLevelFileIsTheOneTheGeneratorWrites) {
  std::string built =
      level_tests::ReadWholeFile(std::string(TALVEK_BINARY_DIR) + "/data/level01/level");
  if (built.empty()) FAIL() << "the levels target has not been built";
  EXPECT_EQ(Generate(), built);
}

}  // namespace

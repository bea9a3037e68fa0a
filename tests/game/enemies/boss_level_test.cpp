// The lair, the last level of the game as it ships: its map leads from the start past pick-ups
// and a check-point to the boss's room, and whatever the seed, the generator puts the boss, and
// only the boss, in that room, walled by the boss's own pieces, and names only listed sprites.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "../levels/level_test_support.h"
#include "common/data_files.h"
#include "levels/level_generation.h"

namespace {

const std::string kDataFolder = std::string(TALVEK_SOURCE_DIR) + "/data";
const std::string kLair = "level10";

// A generated level file: the object lines of each location, by "row_column".
std::map<std::string, std::vector<std::vector<std::string>>> Locations(const std::string& level) {
  std::map<std::string, std::vector<std::vector<std::string>>> locations;
  std::istringstream lines(level);
  std::string line, here;
  while (std::getline(lines, line)) {
    if (line.rfind("[LOC_", 0) == 0) here = line.substr(5, line.size() - 6);
    if (line.rfind("t_", 0) != 0 && line.rfind("brak_obj", 0) != 0) continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    locations[here].push_back(fields);
  }
  return locations;
}

std::set<std::string> ListedSprites() {
  std::set<std::string> listed;
  std::istringstream list(level_tests::ReadWholeFile(kDataFolder + "/" + kLair + "/lista_spr"));
  std::string line;
  while (std::getline(list, line))
    if (!line.empty() && line[0] != '#' && line != "spr:") listed.insert(line.substr(0, line.find(',')));
  return listed;
}

class Lair : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder(kDataFolder);
    before_ = level_tests::BoxCount();
    ASSERT_TRUE(plan_.ReadDefinitions(kLair.c_str(), &world_));
  }
  void TearDown() override { contracts::SetDataFolder(""); }

  std::string Generate(uint32_t seed) {
    contracts::SetDataFolder("");
    std::filesystem::create_directories(kLair);
    for (const char* file : {"types", "level_bin", "lista_spr"})
      std::filesystem::copy_file(kDataFolder + "/" + kLair + "/" + file, kLair + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(GenerateLevel(kLair, seed, &world_));
    return level_tests::ReadWholeFile(kLair + "/level");
  }

  LevelPlan plan_;
  level_tests::RecordingWorld world_;
  size_t before_ = 0;
};

TEST_F(Lair, IsTheLastLevelOfTheGame) {
  std::istringstream levels(level_tests::ReadWholeFile(kDataFolder + "/levels"));
  std::string line, last;
  bool listing = false;
  while (std::getline(levels, line)) {
    if (line == "levels:") listing = true;
    else if (listing && !line.empty() && line[0] != '#') last = line;
  }
  EXPECT_EQ(last.substr(0, last.find(',')), kLair);
}

TEST_F(Lair, LeadsFromTheStartPastPickupsAndACheckPointToTheBossRoom) {
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
  std::string map;
  for (int row = 0; row <= plan_.LastRow(); ++row) map += plan_.MapRow(row) + "/";
  EXPECT_EQ(map, "NX___/_USH_/") << "start, barrel ship, pick-ups below it, check-point, boss";
  EXPECT_EQ(plan_.StartRow(), 0);
  EXPECT_EQ(plan_.StartColumn(), 0);
  EXPECT_GE(plan_.PrimitiveTypeIndex("t_end"), 0) << "so that the start announces the level's task";
  EXPECT_GE(plan_.MainTypeIndex("walls_boss"), 0);
  int walls = plan_.MainTypeIndex("walls_boss");
  for (int code : {0x0101, 0x0102, 0x0104, 0x2001, 0x2002, 0x2004, 0x1001, 0x1002, 0x0201, 0x0202}) {
    int pieces = 0;
    for (int i = 0; i <= plan_.LastWallIndex(); ++i)
      pieces += plan_.Wall(i).group == walls && (plan_.Wall(i).flags & code) == code;
    EXPECT_GE(pieces, 1) << "a boss room piece for side code " << std::hex << code;
  }
}

TEST_F(Lair, EverySeedPutsTheBossAloneInItsWalledRoom) {
  std::set<std::string> listed = ListedSprites();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto locations = Locations(Generate(seed));
    ASSERT_EQ(locations.size(), 5u);
    for (const auto& [place, lines] : locations) {
      int bosses = 0, arenaPieces = 0;
      for (const auto& fields : lines) {
        ASSERT_EQ(fields.size(), 9u) << "a line that fits: " << fields[0];
        bosses += fields[0] == "t_boss";
        arenaPieces += fields[0] == "t_zero" && fields[3].rfind("sprArena", 0) == 0;
        if (fields[0] == "t_zero" || fields[0] == "t_anim") {
          EXPECT_TRUE(listed.count(fields[3])) << fields[3];
        }
      }
      bool bossRoom = place == "1_3";
      EXPECT_EQ(bosses, bossRoom ? 1 : 0) << place;
      // Backdrop, parallax layer and one closed piece for each of the top, right and bottom
      // sides, and the two pieces round the door on the left.
      EXPECT_EQ(arenaPieces, bossRoom ? 7 : 0) << place;
    }
    for (const auto& fields : locations["1_3"]) {
      if (fields[0] == "t_boss") {
        EXPECT_EQ(fields[7], "90") << "the boss starts at the right of its circle";
      }
    }
  }
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
}

}  // namespace

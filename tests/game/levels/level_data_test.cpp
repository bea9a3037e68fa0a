// Every level as it ships: its definitions read cleanly, its map is a connected set of locations
// with check-points, pick-up cells and the cells its mission needs, and the level file the build
// writes from them holds the mission's objects, names only listed types and listed sprites, and
// fits every request.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/data_files.h"
#include "level_test_support.h"
#include "levels/level_generation.h"

namespace {

// Source data folder, used for reading definitions, as the copy source and for the sprite lists.
const std::string kDataFolder = std::string(TALVEK_SOURCE_DIR) + "/data";

// Drops one trailing carriage return per line, so files with CRLF endings read like the others. An
// empty text gives no lines, and a last line without a newline is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// getline drops a trailing empty field, so "a,b," gives two fields, while ",a" keeps an empty
// first field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

// The cast to unsigned char keeps bytes above 127 valid input for tolower.
std::string Folded(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The level directories in play order, as the level list names them.
std::vector<std::string> LevelDirectories() {
  std::vector<std::string> directories;
  // Every line ending in ':' starts a section, and only "levels:" turns collection on; any later
  // header turns it off again.
  bool inLevels = false;
  for (const std::string& line : Lines(level_tests::ReadWholeFile(kDataFolder + "/levels"))) {
    if (line.empty() || line[0] == '#') continue;
    if (line.back() == ':') {
      inLevels = line == "levels:";
      continue;
    }
    // The directory is the entry's first comma field; the line is non-empty here, so Fields yields
    // at least one field.
    if (inLevels) directories.push_back(Fields(line)[0]);
  }
  return directories;
}

// The sprite names of a sprite list file, folded to small letters.
std::set<std::string> ListedSprites(const std::string& path) {
  std::set<std::string> listed;
  for (const std::string& line : Lines(level_tests::ReadWholeFile(path)))
    if (!line.empty() && line[0] != '#' && line.back() != ':') listed.insert(Folded(Fields(line)[0]));
  return listed;
}

// Requires whitespace after the directory, so level01 does not match a line for a directory named
// level010. With no matching line the seed is 1, and std::stoul throws on a number too large for
// unsigned long.
uint32_t BuildSeed(const std::string& directory) {
  std::string seeds = level_tests::ReadWholeFile(std::string(TALVEK_SOURCE_DIR) +
                                                 "/tools/levelgen/level_seeds.cmake");
  std::smatch match;
  if (std::regex_search(seeds, match, std::regex("LEVELGEN_SEED_" + directory + R"(\s+(\d+))")))
    return static_cast<uint32_t>(std::stoul(match[1]));
  return 1;
}

// What a level must hold to be won: the item type, how many of them, the map letters they sit
// in and the gate type that lets the ship out (-1: the level exit).
struct Mission {
  const char* itemType;
  int items;
  const char* letters;
  int gateType;
};

// The exit mission has no item type, no items and no letters, so CountLetters gives 0 for it.
const Mission kExit{nullptr, 0, "", -1};
// LevelMission returns the first of these whose item type the level lists, so order matters only
// if a level lists several; HasTheMissionItsPositionAsksFor rejects that.
const Mission kMissions[] = {{"t_key", 3, "K", 0},
                             {"t_mnich", 5, "M", 1},
                             {"t_pilot", 5, "KM", 3},
                             {"t_generator", 3, "KM", 2}};

// index is the position in the whole level list, taken before levels without level_bin are
// dropped, so the role checks for positions 3 and 8 still refer to list positions.
struct LevelCase {
  int index;
  std::string directory;
};

// Lets gtest print a case by its directory name.
void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.directory; }

// Test names come from the directory, and gtest accepts a name only if it is made of letters,
// digits and underscores.
std::string CaseName(const testing::TestParamInfo<LevelCase>& info) { return info.param.directory; }

// A level becomes a case only if its level_bin exists; its index keeps the full-list position.
std::vector<LevelCase> DefinedLevels() {
  std::vector<LevelCase> cases;
  std::vector<std::string> directories = LevelDirectories();
  for (size_t i = 0; i < directories.size(); ++i)
    if (std::filesystem::exists(kDataFolder + "/" + directories[i] + "/level_bin"))
      cases.push_back({static_cast<int>(i), directories[i]});
  return cases;
}

// Each of the first nine list entries must have all three definition files; later entries that
// lack level_bin produce no case.
TEST(LevelList, TheFirstNineLevelsHaveDefinitions) {
  std::vector<std::string> directories = LevelDirectories();
  ASSERT_GE(directories.size(), 9u);
  for (size_t i = 0; i < 9; ++i)
    for (const char* file : {"types", "level_bin", "lista_spr"})
      EXPECT_TRUE(std::filesystem::exists(kDataFolder + "/" + directories[i] + "/" + file))
          << directories[i] << "/" << file;
}

class LevelData : public testing::TestWithParam<LevelCase> {
 protected:
  // The data folder is set before the level is read, and the box count is kept so WarningsSince
  // reports only this case's warnings.
  void SetUp() override {
    directory_ = GetParam().directory;
    contracts::SetDataFolder(kDataFolder);
    before_ = level_tests::BoxCount();
    ASSERT_TRUE(plan_.ReadDefinitions(directory_.c_str(), &world_));
  }
  // Clears the data folder so later tests do not read from the source tree.
  void TearDown() override { contracts::SetDataFolder(""); }

  // A level with any H cell is a boss level, and the count, mission and item checks are skipped
  // for it.
  bool IsBossLevel() const { return CountLetter('H') > 0; }

  // Returns kExit when none of the mission item types is listed.
  const Mission& LevelMission() const {
    for (const Mission& mission : kMissions)
      if (plan_.PrimitiveTypeIndex(mission.itemType) >= 0) return mission;
    return kExit;
  }

  // Copies the three files into a folder named after the directory under the current directory,
  // then generates there with the data folder cleared and the build's seed. Returns the written
  // level text, empty if none was written.
  std::string Generate() {
    contracts::SetDataFolder("");
    std::filesystem::create_directories(directory_);
    for (const char* file : {"types", "level_bin", "lista_spr"})
      std::filesystem::copy_file(kDataFolder + "/" + directory_ + "/" + file,
                                 directory_ + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(GenerateLevel(directory_.c_str(), BuildSeed(directory_), &world_));
    return level_tests::ReadWholeFile(directory_ + "/level");
  }

  int CountLetter(char letter) const {
    int count = 0;
    for (int row = 0; row <= plan_.LastRow(); ++row)
      for (char ch : plan_.MapRow(row)) count += ch == letter;
    return count;
  }

  // Adds the count of each letter, so "KM" counts K and M cells together; a letter given twice
  // would be counted twice.
  int CountLetters(const char* letters) const {
    int count = 0;
    for (const char* letter = letters; *letter != 0; ++letter) count += CountLetter(*letter);
    return count;
  }

  std::string directory_;
  LevelPlan plan_;
  level_tests::RecordingWorld world_;
  size_t before_ = 0;
};

TEST_P(LevelData, DefinitionsReadWithoutWarnings) {
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
  EXPECT_GT(plan_.LastWallIndex(), 30);
  EXPECT_EQ(plan_.PrimitiveTypeName(0), "t_zero");
  int saver = plan_.PrimitiveTypeIndex("t_saver");
  EXPECT_GT(saver, 0);
  EXPECT_FALSE(saver >= 20 && saver <= 23) << "the check-point's kind would read as a mission item";
}

// Breadth-first search from the start over the four direct neighbours; comparing its reach with
// all filled cells finds any filled cell that cannot be reached.
TEST_P(LevelData, TheMapIsAConnectedSetOfLocationsFromAQuietStart) {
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
  EXPECT_EQ(static_cast<int>(reached.size()), filled)
      << "every location can be reached from the start";
  EXPECT_EQ(plan_.MapRow(plan_.StartRow())[static_cast<size_t>(plan_.StartColumn())], 'N')
      << "the ship starts in a quiet location";
  // Boss levels stop after the connection and quiet-start checks.
  if (IsBossLevel()) return;
  // Asks for at least 14 filled cells, one fewer than the first level's own test.
  EXPECT_GE(filled, 14);
  EXPECT_GE(CountLetter('S'), 2) << "check-points";
  EXPECT_GE(CountLetter('U'), 1) << "upgrade cells";
  EXPECT_EQ(CountLetter('B'), 1) << "one gate or exit";
}

// The positions of the level list give roles: the fourth level is timed (an exit with no
// mission items), the ninth is a key mission, and every other one has one mission whose cells
// its map holds.
TEST_P(LevelData, HasTheMissionItsPositionAsksFor) {
  if (IsBossLevel()) return;
  const Mission& mission = LevelMission();
  int kinds = 0;
  // Counts how many mission item types the level lists.
  for (const Mission& other : kMissions) kinds += plan_.PrimitiveTypeIndex(other.itemType) >= 0;
  EXPECT_LE(kinds, 1) << "one mission per level";
  // Index 3 is the fourth entry of the level list.
  if (GetParam().index == 3) {
    EXPECT_EQ(mission.itemType, nullptr) << "the timed level";
  }
  // An assertion, so a key-position level with no mission item stops here.
  if (GetParam().index == 8) {
    ASSERT_NE(mission.itemType, nullptr) << "the key level";
  }
  if (GetParam().index == 8) {
    EXPECT_STREQ(mission.itemType, "t_key");
  }
  if (mission.itemType == nullptr) {
    EXPECT_GE(plan_.PrimitiveTypeIndex("t_end"), 0);
    return;
  }
  // The cells with the mission's letters must match its item count; a pilot level needs five cells
  // among its K and M cells together.
  EXPECT_EQ(CountLetters(mission.letters), mission.items) << mission.itemType;
  // The pointer is compared as text, through std::string.
  if (mission.itemType == std::string("t_generator")) {
    EXPECT_GT(plan_.PrimitiveTypeIndex("t_pradPoziom"), 0) << "the generators' barriers";
  }
}

TEST_P(LevelData, TheLevelFileFitsEveryRequestAndNamesListedTypesAndSprites) {
  std::string level = Generate();
  EXPECT_TRUE(level_tests::WarningsSince(before_).empty());
  EXPECT_EQ(level.find("brak_obj"), std::string::npos);
  std::set<std::string> listed = ListedSprites(kDataFolder + "/" + directory_ + "/lista_spr");
  // Sprites in the shared standard list also count as listed.
  std::set<std::string> standard = ListedSprites(kDataFolder + "/standart_spr");
  std::map<std::string, int> counts;
  std::vector<std::vector<std::string>> gates;
  for (const std::string& line : Lines(level)) {
    if (line.rfind("t_", 0) != 0) continue;
    std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 9u) << line;
    EXPECT_GE(plan_.PrimitiveTypeIndex(fields[0].c_str()), 0) << "an unlisted type: " << line;
    // The exit and the upgrade maker take no sprite of their own; every other line shows its own.
    bool ownSprite = Folded(fields[0]) != "t_end" && Folded(fields[0]) != "t_upgrademaker";
    if (ownSprite) {
      EXPECT_TRUE(listed.count(Folded(fields[3])) || standard.count(Folded(fields[3])))
          << "an unlisted sprite: " << line;
    }
    // Counts fold letter case, so a line written as t_UpgradeMaker is counted under
    // t_upgrademaker.
    counts[Folded(fields[0])] += 1;
    // Gate lines are t_brama and t_mnichbrama lines, matched in any letter case.
    if (Folded(fields[0]) == "t_brama" || Folded(fields[0]) == "t_mnichbrama") gates.push_back(fields);
    if (fields[0] == "t_saver") {
      EXPECT_EQ(fields[7], "0") << "a placed check-point";
    }
  }
  // Each S cell yields exactly one check-point line, while makers may outnumber U cells.
  EXPECT_EQ(counts["t_saver"], CountLetter('S'));
  EXPECT_GE(counts["t_upgrademaker"], CountLetter('U'));
  if (IsBossLevel()) return;
  const Mission& mission = LevelMission();
  // An exit mission writes one exit and no gate line.
  if (mission.itemType == nullptr) {
    EXPECT_EQ(counts["t_end"], 1);
    EXPECT_TRUE(gates.empty());
    return;
  }
  // A mission level writes exactly its item count, no exit and one gate whose eighth field equals
  // the mission's gateType; std::stoi throws if that field is not a number.
  EXPECT_EQ(counts[Folded(mission.itemType)], mission.items);
  EXPECT_EQ(counts["t_end"], 0);
  ASSERT_EQ(gates.size(), 1u);
  EXPECT_EQ(std::stoi(gates[0][7]), mission.gateType) << "the gate for the mission";
}

TEST_P(LevelData, TheBuiltLevelFileIsTheOneTheGeneratorWrites) {
  std::string built = level_tests::ReadWholeFile(std::string(TALVEK_BINARY_DIR) + "/data/" +
                                                 directory_ + "/level");
  // A build file that is missing reads as empty and fails with a message, not with a text
  // mismatch.
  if (built.empty()) FAIL() << "the levels target has not been built";
  EXPECT_EQ(Generate(), built);
}

// ValuesIn calls DefinedLevels when the suite is registered, so the level list is read before any
// test runs.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelData, testing::ValuesIn(DefinedLevels()), CaseName);

}  // namespace

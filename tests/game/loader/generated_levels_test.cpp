// Every level file the generator writes reads back into exactly the objects its lines describe:
// the game's first level with several seeds and the generator's golden fixtures. The expected
// objects come from the file's text alone; every typed object gets a class of the test's own
// that leaves its record as the loader made it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "levels/level_generation.h"
#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/oc_anim.h"
#include "loader/world_level_link.h"
#include "loader_test_support.h"

namespace {

// Tag under which TestTyped is registered; SetUp maps every type that is not scenery to it, so
// each typed action-plane line leaves one entry in BoundRecords and one behaviour slot.
constexpr char kTypedTag[] = "TestTyped";
using TestTyped = loader_test::NotingClass<kTypedTag>;

// One object a plane should hold; behaviour is true when the same line must also fill a behaviour
// slot of the location.
struct Expected {
  Obj record;
  bool behaviour = false;
};

// Plane indexes 0, 1 and 2 follow the back, middle and action labels; behaviours lists the records
// expected in slots 1, 2, ... of aobjs.
struct ExpectedLocation {
  std::vector<Expected> planes[3];  // in file order
  std::vector<Obj> behaviours;      // in file order
};

// getline keeps empty fields between commas but drops a trailing one: "a,,b" gives three fields,
// "a,b," gives two; callers pass no empty line, so f[0] exists.
std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

// Only these three names count as pictures; every other type of the plan is treated as typed.
bool IsScenery(const LevelPlan& plan, int type) {
  for (const char* name : {"t_zero", "t_rand", "t_anim"})
    if (type == plan.PrimitiveTypeIndex(name)) return true;
  return false;
}

// Reads the level text line by line, as the generator wrote it.
std::map<std::pair<int, int>, ExpectedLocation> ExpectedObjects(const LevelPlan& plan,
                                                                const std::string& text) {
  // operator[] on a header creates the entry even when the location has no object lines, so each
  // distinct header gives one entry.
  std::map<std::pair<int, int>, ExpectedLocation> locations;
  // Both stay unset until a header and then a plane label have been read, so the file's opening
  // comment line and anything before a label are ignored.
  ExpectedLocation* here = nullptr;
  int plane = -1;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int row = 0, column = 0;
    // Both numbers must parse; the plane resets so lines between a new header and its first label
    // belong to no plane.
    if (std::sscanf(line.c_str(), "[LOC_%d_%d]", &row, &column) == 2) {
      here = &locations[{row, column}];
      plane = -1;
    } else if (line == "back_plane:" || line == "middle_plane:" || line == "action_plane:") {
      // The first letter tells the three labels apart: 'b' gives 0, 'm' gives 1, 'a' gives 2.
      plane = line[0] == 'b' ? 0 : line[0] == 'm' ? 1 : 2;
    } else if (here != nullptr && plane >= 0 && !line.empty()) {
      std::vector<std::string> f = SplitCommas(line);
      int type = plan.PrimitiveTypeIndex(f[0].c_str());
      // Names the plan does not know give a negative index and are dropped, as the loader drops
      // them.
      if (type < 0) continue;
      EXPECT_EQ(f.size(), 9u) << line;
      bool scenery = IsScenery(plan, type);
      // A typed line on the back or middle plane makes no object there, so only pictures are
      // expected on those planes.
      if (!scenery && plane != kActionPlane) continue;
      Obj record;
      // Base 0 lets a field be decimal, hex or octal: "0x10" gives 16 and "010" gives 8.
      record.x = std::stoi(f[1], nullptr, 0);
      record.y = std::stoi(f[2], nullptr, 0);
      // A typed object's class chooses its sprite, so the loader leaves 0 and the line's sprite
      // field counts only for pictures.
      record.sprite = scenery ? SpriteId(f[3].c_str()) : 0;
      record.frame = std::stoi(f[4], nullptr, 0);
      record.drawFlags = std::stoi(f[5], nullptr, 0);
      record.state = std::stoi(f[6], nullptr, 0);
      record.counter = std::stoi(f[7], nullptr, 0);
      record.value = std::stoi(f[8], nullptr, 0);
      // t_anim pictures and every typed line take a behaviour slot; t_zero and t_rand are plain
      // pictures with none.
      bool behaviour = type == plan.PrimitiveTypeIndex("t_anim") || !scenery;
      here->planes[plane].push_back({record, behaviour});
      if (behaviour) here->behaviours.push_back(record);
    }
  }
  return locations;
}

// Text of the seven compared fields, so a failing EXPECT_EQ prints the whole record; list links
// such as next are left out.
std::string Describe(const Obj& o) {
  std::ostringstream out;
  out << "(" << o.x << "," << o.y << ") sprite " << o.sprite << " frame " << o.frame << " flags "
      << o.drawFlags << " state " << o.state << " counter " << o.counter << " value " << o.value;
  return out.str();
}

struct GeneratedCase {
  const char* directory;
  const char* source;  // "game" data or a generator fixture
  uint32_t seed;
};

// Lets gtest print a case as its directory and seed instead of raw bytes.
void PrintTo(const GeneratedCase& c, std::ostream* os) { *os << c.directory << " seed " << c.seed; }

class GeneratedLevels : public loader_test::LoaderTest,
                        public testing::WithParamInterface<GeneratedCase> {
 protected:
  // Order matters: the level's files must be in the sandbox before UseLevel reads its sprite
  // lists, GenerateLevel writes directory/level before the plan reads the definitions, and both
  // classes are registered before the rows name them.
  void SetUp() override {
    LoaderTest::SetUp();
    const GeneratedCase& c = GetParam();
    if (std::string(c.source) == "game") {
      loader_test::CopyGameLevel(c.directory);
    } else {
      std::filesystem::path from = std::filesystem::path(TALVEK_FIXTURES_DIR) / "levels" / c.directory;
      std::filesystem::copy(from, c.directory, std::filesystem::copy_options::recursive);
    }
    UseLevel(c.directory);
    ASSERT_TRUE(GenerateLevel(c.directory, c.seed, &TheWorldLevelLink()));
    ASSERT_TRUE(plan.ReadDefinitions(c.directory, &TheWorldLevelLink()));
    RegisterAnimClass();
    RegisterBehaviourClass(kTypedTag, &TestTyped::Make);
    // Every type that is not scenery gets the recording class, so every typed line makes one;
    // these rows come first, so they win over the game's rows of the same types.
    typeNames.reserve(static_cast<size_t>(plan.LastPrimitiveIndex() + 1));
    // The reserve before this loop keeps typeNames from reallocating, since each row keeps a c_str
    // pointer into it.
    for (int type = 0; type <= plan.LastPrimitiveIndex(); ++type) {
      typeNames.push_back(plan.PrimitiveTypeName(type));
      if (!IsScenery(plan, type))
        rows.push_back({{typeNames.back().c_str()}, {{kTypedTag, 0, 0}}, 0});
    }
    rows.insert(rows.end(), GameTypeClasses().begin(), GameTypeClasses().end());
  }

  LevelPlan plan;
  // Rows point into typeNames, so both live exactly as long as the fixture.
  std::vector<TypeClassRow> rows;
  std::vector<std::string> typeNames;
};

TEST_P(GeneratedLevels, ReadBackIntoExactlyTheObjectsOfTheirLines) {
  boxesBefore = loader_test::BoxCount();  // the fixtures know no sprite frames
  ASSERT_TRUE(LoadLevelFile(plan, rows));
  std::string text = loader_test::ReadFile(std::string(GetParam().directory) + "/level");
  auto expected = ExpectedObjects(plan, text);
  int locations = 0;
  for (int row = 0; row < kGridSize; ++row)
    for (int column = 0; column < kGridSize; ++column) {
      Location* location = theWorld->At(row, column);
      // A location must exist exactly where the plan marks the cell filled; a filled cell with no
      // header is expected to hold nothing.
      ASSERT_EQ(location != nullptr, plan.IsFilled(row, column)) << row << "," << column;
      if (location == nullptr) continue;
      ++locations;
      const ExpectedLocation& want = expected[{row, column}];
      for (int plane = 0; plane < kPlaneCount; ++plane) {
        std::vector<Obj> got = loader_test::PlaneRecords(*location, plane);
        // Planes past the three the file names must stay empty.
        size_t count = plane < 3 ? want.planes[plane].size() : 0;
        ASSERT_EQ(got.size(), count) << "LOC_" << row << "_" << column << " plane " << plane;
        for (size_t i = 0; i < count; ++i) {
          // Each new record becomes the plane's head: the list runs against the file.
          const Obj& line = want.planes[plane][count - 1 - i].record;
          EXPECT_EQ(Describe(got[i]), Describe(line)) << "LOC_" << row << "_" << column;
        }
      }
      // Slot 0 belongs to the player, so the file's behaviours fill slots 1 upward in file order
      // and the slot after the last must be empty.
      size_t slot = 1;
      for (const Obj& line : want.behaviours) {
        ASSERT_NE(location->aobjs[slot], nullptr) << "slot " << slot;
        EXPECT_EQ(Describe(*location->aobjs[slot]->obj), Describe(line));
        ++slot;
      }
      EXPECT_EQ(location->aobjs[slot], nullptr) << "no more behaviours than lines";
      EXPECT_EQ(location->aobjs[0], nullptr) << "slot 0 stays the player's";
    }
  // A header that names a cell with no location leaves an extra entry and fails here.
  EXPECT_EQ(locations, static_cast<int>(expected.size()));
  EXPECT_TRUE(NewBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeneratedLevels,
    testing::Values(GeneratedCase{"level01", "game", 1}, GeneratedCase{"level01", "game", 2},
                    GeneratedCase{"level01", "game", 977}, GeneratedCase{"letters", "fixture", 1997},
                    GeneratedCase{"regions", "fixture", 7},
                    GeneratedCase{"JUNGLE_small", "fixture", 41}),
    [](const testing::TestParamInfo<GeneratedCase>& info) {
      // Names join directory and seed, as "level01_977", so the three level01 cases differ only by
      // their seed.
      return std::string(info.param.directory) + "_" + std::to_string(info.param.seed);
    });

}  // namespace

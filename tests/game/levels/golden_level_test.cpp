// Seeded golden tests: a fixture level directory and a seed in, the expected level file out.
// The fixtures live in tests/fixtures/levels/<name>/ ("types", "level_bin", "expected_level").
//
// Why the expected files are right. Every request that finds a wall draws one number for the
// pick; with one candidate that number changes nothing (r = d mod 100 + 1 is at most 100).
// Numbers are those of the classic generator: seed 1997 gives 6559, 9247, 11636, ...; seed 7
// gives 61, 17422, 15215, 7040, ...; seed 41 gives 172, 22420, 5, 5992, 5768, 8953, 4904,
// 10571, ...
//
// letters (seed 1997): map SNKKK / UXK_B / ME_H_, start (0,0), difficulty 1..5 over the
// diagonal trunc(sqrt(4*4 + 2*2)) = 4, so S = 1 + trunc(distance): 1 at the start, 2 at (0,1),
// 5 at (0,4) and (1,4), 4 at the boss cell (2,3). Each group holds one wall per side code, so
// the walls follow from the neighbours alone: (0,0) is closed left and on top and, being in
// column 0 and row 0, takes sprSkalyL and sprSkalyG from walls_skaly; inner closed sides
// ((1,4) on the left, (1,0) has its top open) take walls pieces. Neighbouring cells ask for the
// same single walls again, which the neighbour rule refuses and the relaxed pass grants, so no
// request ends in brak_obj. Draws 1..9 are the nine picks of (0,0) (back, middle, saver, five
// walls, one decoration); (0,1) draws 9, (0,2) and (0,3) ten each (the key), (0,4) nine: 47.
// The U cell (1,0) draws back and middle (48, 49), sets the upgrade flag and draws the
// maker's pick (50), its bit (51: 7723), x = 60 + 21001 mod 220 = 161 (52), y = 60 + 19880 mod
// 120 = 140 (53), s (54, replaced by 20 because of the flag), m = 18994 AND 1 = 0 (55) and
// count = 1 + 3245 mod 5 = 1 (56): "t_UpgradeMaker,161,140,sprUpgrade,0,0,20,1,7". Its five
// walls and decoration are draws 57..62; the X cell (1,1) draws back and middle (63, 64), the
// attack pick (65), then the fly's y = 50 + 28103 mod 100 = 53, x = 60 + 16479 mod 220 = 259
// and m = 5563 AND 1 = 1: "t_statekMucha,259,53,sprMucha,0,1,2,0,0". The upgrade
// offer there draws one bit and writes nothing (count 1 < 4). The keys of (0,2), (0,3), (0,4)
// are numbered 0, 1, 2; the fourth K cell (1,2) writes no key. The saver writes its s (9999)
// in p5; the monk writes item number 0 and kind 1; the boss cell (2,3) is alone, so all four
// boss pieces are closed ones and it takes no decoration.
//
// regions (seed 7): back_plane holds backA (columns 0..1), backB, backForced (FORCE at row 1,
// column 3) and backReg with two t_Reg regions: columns 2..3 of row 0 at difficulty 5, then
// all of row 1 forced. S = trunc(3 * distance) (range 0..9 over trunc(sqrt(10)) = 3).
// (0,0): backA and backB are new (100 + 100): d1 = 61, r = 62 -> backA, S 0. Its decoration is
// ceilingDeco only (floorDeco must have no cell below, ceilingDeco none of that bit). (0,1):
// backA was used by the left neighbour, so backB, S 3. (0,2): backB is refused the same way and
// backReg's first region admits the cell: S 5 from the region's own range. (0,3): backReg is
// refused (left), backB fits again, S 9 at the far corner of row 0. Row 1: backReg's second
// region is forced and drops every other candidate, even though the left neighbour used it
// ((1,0) S 3, (1,1) S 4, (1,2) S 6); at (1,3) backForced comes earlier in the table and wins,
// S 9 at the far corner. Row 1 has no cell below, so its decoration is floorDeco.
//
// JUNGLE_small (seed 41): the directory's name holds JUNGLE in capitals, so every cell asks the
// decorations for the codes 0x0101, 0x2001, 0x1001, 0x0201 whatever its neighbours. (0,0): the
// back pick (d1), then the right piece among sprDodP1 and sprDodP2 (200): d2 = 22420, r = 21 ->
// sprDodP1; left, top, bottom take their single pieces (d3..d5). (0,1), S 10 (one row, range
// 0..10 over 1): back (d6); sprDodP1 was used by the left neighbour, so sprDodP2, a t_rand wall
// of 3 frames: pick d7, frame = d8 mod 3 = 10571 mod 3 = 2; the left, top and bottom pieces
// were used by the left neighbour and come through the relaxed pass.
#include <gtest/gtest.h>

#include "common/data_files.h"
#include "level_test_support.h"
#include "levels/level_generation.h"

namespace {

struct GoldenCase {
  const char* fixture;
  uint32_t seed;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.fixture; }

class GoldenLevelTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenLevelTest, WritesTheExpectedLevelFile) {
  const std::string directory = GetParam().fixture;
  contracts::SetDataFolder("");
  level_tests::CopyFixtureLevel(directory, directory);
  level_tests::RecordingWorld world;
  world.frames["sprDodP2"] = 3;
  ASSERT_TRUE(GenerateLevel(directory, GetParam().seed, &world));
  std::string written = level_tests::ReadWholeFile(directory + "/level");
  std::string expected = level_tests::ReadWholeFile(directory + "/expected_level");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenLevelTest,
                         testing::Values(GoldenCase{"letters", 1997}, GoldenCase{"regions", 7},
                                         GoldenCase{"JUNGLE_small", 41}),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           return std::string(info.param.fixture);
                         });

TEST(GoldenLevel, TheSameSeedWritesTheSameFileAndAnotherSeedAnother) {
  contracts::SetDataFolder("");
  level_tests::CopyFixtureLevel("letters", "letters");
  ASSERT_TRUE(GenerateLevel("letters", 5, nullptr));
  std::string first = level_tests::ReadWholeFile("letters/level");
  ASSERT_TRUE(GenerateLevel("letters", 5, nullptr));
  EXPECT_EQ(level_tests::ReadWholeFile("letters/level"), first);
  ASSERT_TRUE(GenerateLevel("letters", 6, nullptr));
  EXPECT_NE(level_tests::ReadWholeFile("letters/level"), first);
}

TEST(GoldenLevel, TheWorldFollowsEveryCellInRowMajorOrder) {
  contracts::SetDataFolder("");
  level_tests::CopyFixtureLevel("letters", "letters");
  level_tests::RecordingWorld world;
  ASSERT_TRUE(GenerateLevel("letters", 1997, &world));
  EXPECT_EQ(world.startRow, 0);
  EXPECT_EQ(world.startColumn, 0);
  std::vector<std::pair<int, int>> cells = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0},
                                            {1, 1}, {1, 2}, {1, 4}, {2, 0}, {2, 1}, {2, 3}};
  EXPECT_EQ(world.visited, cells);
}

TEST(GoldenLevel, MissingDefinitionsWriteNoLevelFile) {
  contracts::SetDataFolder("");
  EXPECT_FALSE(GenerateLevel("nowhere", 1, nullptr));
  EXPECT_FALSE(contracts::DataFileExists("nowhere/level"));
}

TEST(GoldenLevel, AnUnwritableLevelFileIsReported) {
  contracts::SetDataFolder("");
  level_tests::CopyFixtureLevel("regions", "locked");
  std::filesystem::create_directories("locked/level");  // a folder where the file should go
  size_t before = level_tests::BoxCount();
  EXPECT_FALSE(GenerateLevel("locked", 1, nullptr));
  std::vector<std::string> warnings = level_tests::WarningsSince(before);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("locked/level"), std::string::npos) << warnings.back();
}

}  // namespace

// The difficulty value S written in the third number of a line: minDiff at the start cell,
// growing with the distance from it over the length of the map's diagonal.
#include <gtest/gtest.h>

#include "level_test_support.h"

namespace {

using level_tests::Emit;
using level_tests::ReadPlan;

// p3 of the single line a request writes.
int ThirdNumber(const std::string& line) {
  size_t comma = 0;
  for (int i = 0; i < 6; ++i) comma = line.find(',', comma) + 1;
  return std::stoi(line.substr(comma));
}

int DifficultyAt(const std::string& levelBin, int row, int column, const char* wall = "w t_zero") {
  LevelPlan plan;
  ReadPlan(
      plan,
      std::string("TYPE_PRIMITIVE:\nt_zero\nt_anim\nTYPE_MAIN:\nwalls\nwalls:\n") + wall + "\n",
      levelBin);
  plan.SetCurrentGroup(0);
  return ThirdNumber(Emit(plan, row, column, 0));
}

struct DifficultyCase {
  const char* name;
  const char* levelBin;
  int row, column;
  int s;
};

void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.name; }

class DifficultyTest : public testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyTest, Is) {
  EXPECT_EQ(DifficultyAt(GetParam().levelBin, GetParam().row, GetParam().column), GetParam().s);
}

// A 4 x 5 map has the diagonal 5: S = 2 + trunc(distance * 8 / 5).
const char kFourByFive[] = "lev:\nNNNNN\nNNNNN\nNNNNN\nNNNNN\nminDiff:\n2\nmaxDiff:\n10\n";
// A 3 x 4 map has the diagonal sqrt(13) = 3.6, cut to 3: the far corner gets
// 0 + trunc(3.6 * 10 / 3) = 12, beyond maxDiff.
const char kThreeByFour[] = "lev:\nNNNN\nNNNN\nNNNN\n";

INSTANTIATE_TEST_SUITE_P(
    Cells, DifficultyTest,
    testing::Values(
        DifficultyCase{"StartCellGetsMinDiff", kFourByFive, 0, 0, 2},
        DifficultyCase{"FarCornerGetsMaxDiff", kFourByFive, 3, 4, 10},
        DifficultyCase{"DistanceTwoPointTwo", kFourByFive, 1, 2, 2 + 3},  // 2.236 * 8 / 5 = 3.58
        DifficultyCase{"DistanceIsMeasuredFromTheStart",
                       "lev:\nNNNNN\nNNNNN\nNNNNN\nNNNNN\nStartX:\n4\nStartY:\n3\nmaxDiff:\n5\n", 0,
                       0, 5},
        DifficultyCase{"StartInTheMiddle",
                       "lev:\nNNNNN\nNNNNN\nNNNNN\nNNNNN\nStartX:\n2\nStartY:\n1\n", 1, 4,
                       4},  // 2 * 10 / 5
        DifficultyCase{"CutDiagonalOvershoots", kThreeByFour, 2, 3, 12},
        DifficultyCase{"OneRowMap", "lev:\nNNNNNNNNNNN\nmaxDiff:\n5\n", 0, 7, 3},  // 7 * 5 / 10
        DifficultyCase{"OneLocationStaysAtMinDiff", "lev:\nN\nminDiff:\n4\nmaxDiff:\n9\n", 0, 0, 4},
        DifficultyCase{"OneColumnOneRowStaysAtMinDiff", "lev:\nN\n_\nminDiff:\n1\n", 0, 0, 1}),
    [](const testing::TestParamInfo<DifficultyCase>& info) {
      return std::string(info.param.name);
    });

TEST(Difficulty, ARegionBringsItsOwnRange) {
  const char levelBin[] =
      "lev:\nNNNNN\nNNNNN\nNNNNN\nNNNNN\n"
      "[t_Reg0]\ntypes:\nw\nx1:\n0\nx2:\n4\ny1:\n0\ny2:\n3\nminDiff:\n20\nmaxDiff:\n30\n";
  EXPECT_EQ(DifficultyAt(levelBin, 0, 0), 20);
  EXPECT_EQ(DifficultyAt(levelBin, 3, 4), 30);
  EXPECT_EQ(DifficultyAt(kFourByFive, 3, 4, "w t_zero minDiff=1 maxDiff=3"), 3);
}

TEST(Difficulty, AGivenValueIsWrittenAsItIs) {
  EXPECT_EQ(DifficultyAt(kFourByFive, 3, 4, "w t_zero s=7"), 7);
}

TEST(Difficulty, AnimatedDecorationKeepsItsModeOrZero) {
  EXPECT_EQ(DifficultyAt(kFourByFive, 3, 4, "w t_anim s=3"), 3);
  EXPECT_EQ(DifficultyAt(kFourByFive, 3, 4, "w T_ANIM"), 0);
}

}  // namespace

// Reading the type lists, the map, the start cell and the difficulty range of a level.
#include <gtest/gtest.h>

#include "level_test_support.h"

namespace {

using level_tests::ReadPlan;
using level_tests::RecordingWorld;

// Three primitive and two main type names; t_Saver keeps its mixed case in the table while lookups
// ignore case.
const char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_Saver\nt_key\n"
    "TYPE_MAIN:\nwalls\nback_plane\n";

TEST(ReadDefinitions, TypeNamesKeepTheirOrderAndAreFoundWithoutRegardToCase) {
  LevelPlan plan;
  ReadPlan(plan, kTypes, "lev:\nN\n");
  // These are last indices, not counts: three primitives end at 2, two main types at 1. Each name
  // is looked up only in its own list, so t_zero is no main type.
  EXPECT_EQ(plan.LastPrimitiveIndex(), 2);
  EXPECT_EQ(plan.LastMainIndex(), 1);
  EXPECT_EQ(plan.PrimitiveTypeIndex("t_saver"), 1);
  EXPECT_EQ(plan.PrimitiveTypeIndex("T_KEY"), 2);
  EXPECT_EQ(plan.PrimitiveTypeIndex("t_end"), -1);
  EXPECT_EQ(plan.MainTypeIndex("BACK_PLANE"), 1);
  EXPECT_EQ(plan.MainTypeIndex("t_zero"), -1);
  EXPECT_EQ(plan.PrimitiveTypeName(1), "t_Saver");
  // An index past the list gives an empty name rather than failing.
  EXPECT_EQ(plan.PrimitiveTypeName(7), "");
}

TEST(ReadDefinitions, MapRowsAreUpperCasedAndOnlyBangToZAreFilled) {
  LevelPlan plan;
  // Lower-case letters are filled only because rows are upper-cased as read: 'z' becomes 'Z', the
  // top of the filled range, while '_' and '[' lie just above it in ASCII.
  ReadPlan(plan, kTypes, "lev:\naB_c\n!Z[z\n");
  EXPECT_EQ(plan.MapRow(0), "AB_C");
  EXPECT_EQ(plan.MapRow(1), "!Z[Z");
  EXPECT_TRUE(plan.IsFilled(0, 0));
  EXPECT_FALSE(plan.IsFilled(0, 2)) << "'_' lies above 'Z'";
  EXPECT_TRUE(plan.IsFilled(0, 3));
  EXPECT_TRUE(plan.IsFilled(1, 0)) << "'!' is the first filled character";
  EXPECT_FALSE(plan.IsFilled(1, 2)) << "'[' is the first empty one";
  EXPECT_FALSE(plan.IsFilled(0, 4)) << "past the end of the row";
  EXPECT_FALSE(plan.IsFilled(-1, 0));
  EXPECT_FALSE(plan.IsFilled(5, 0));
  // LastRow and LastColumn are last indices of the map, here two rows of four.
  EXPECT_EQ(plan.LastRow(), 1);
  EXPECT_EQ(plan.LastColumn(), 3);
}

TEST(ReadDefinitions, BlankInsideARowIsAnEmptyCell) {
  LevelPlan plan;
  // A blank lies below '!' in ASCII, so it stays in the row as written but makes no cell, and Cell
  // gives nullptr there.
  ReadPlan(plan, kTypes, "lev:\naB c\n");
  EXPECT_EQ(plan.MapRow(0), "AB C");
  EXPECT_FALSE(plan.IsFilled(0, 2));
  EXPECT_TRUE(plan.IsFilled(0, 3));
  EXPECT_EQ(plan.Cell(0, 2), nullptr);
  ASSERT_NE(plan.Cell(0, 3), nullptr);
}

TEST(ReadDefinitions, NeighbourFlagsNameTheSidesWithoutALocation) {
  LevelPlan plan;
  // .N.
  // NNN
  // .N.   and a lone cell at the far right
  ReadPlan(plan, kTypes, "lev:\n_N___\nNNN__\n_N__N\n");
  // Each flag marks a side with no filled cell beside it, whether that side is a '_' or the map's
  // edge; (1,1) has all four neighbours, so 0, and the lone (2,4) has all four bits set.
  EXPECT_EQ(plan.Cell(1, 1)->neighbourFlags, 0);
  EXPECT_EQ(plan.Cell(0, 1)->neighbourFlags, NO_CELL_LEFT | NO_CELL_ABOVE | NO_CELL_RIGHT);
  EXPECT_EQ(plan.Cell(1, 0)->neighbourFlags, NO_CELL_BELOW | NO_CELL_LEFT | NO_CELL_ABOVE);
  EXPECT_EQ(plan.Cell(1, 2)->neighbourFlags, NO_CELL_BELOW | NO_CELL_ABOVE | NO_CELL_RIGHT);
  EXPECT_EQ(plan.Cell(2, 1)->neighbourFlags, NO_CELL_BELOW | NO_CELL_LEFT | NO_CELL_RIGHT);
  EXPECT_EQ(plan.Cell(2, 4)->neighbourFlags, 0x1111);
}

struct StartCase {
  const char* name;
  const char* levelBin;
  int row, column;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartCellTest : public testing::TestWithParam<StartCase> {};

// The start cell has to reach both the plan and the world handed to ReadPlan, which records it.
TEST_P(StartCellTest, GoesToTheWorld) {
  LevelPlan plan;
  RecordingWorld world;
  ReadPlan(plan, kTypes, GetParam().levelBin, &world);
  EXPECT_EQ(plan.StartRow(), GetParam().row);
  EXPECT_EQ(plan.StartColumn(), GetParam().column);
  EXPECT_EQ(world.startRow, GetParam().row);
  EXPECT_EQ(world.startColumn, GetParam().column);
}

// StartX is the column and StartY the row. A missing StartX, or one naming an empty cell, falls
// back to the first filled column of the start row ("__NN" gives 2); a row outside the map becomes
// 0; a row with no filled cell keeps the given column although that cell is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartCellTest,
    testing::Values(
        StartCase{"Given", "lev:\nNNN\nNNN\nStartX:\n2\nStartY:\n1\n", 1, 2},
        StartCase{"NoStartXTakesTheFirstFilledColumn", "lev:\nNNN\n__NN\nStartY:\n1\n", 1, 2},
        StartCase{"EmptyStartCellTakesTheFirstFilledColumn", "lev:\n__N_N\nStartX:\n3\n", 0, 2},
        StartCase{"RowPastTheMapBecomesZero", "lev:\n_N\nNN\nStartY:\n5\nStartX:\n1\n", 0, 1},
        StartCase{"NegativeRowBecomesZero", "lev:\n_N\nNN\nStartY:\n-1\n", 0, 1},
        StartCase{"RowWithoutCellsKeepsTheGivenColumn", "lev:\nN\n___\nStartY:\n1\nStartX:\n2\n", 1,
                  2},
        StartCase{"HexadecimalValue", "lev:\nNNNNNNNNNNNNNNNNNN\nStartX:\n0x10\n", 0, 16}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct DifficultyRangeCase {
  const char* name;
  const char* levelBin;
  int minDiff, maxDiff;
};

void PrintTo(const DifficultyRangeCase& c, std::ostream* os) { *os << c.name; }

class DifficultyRangeTest : public testing::TestWithParam<DifficultyRangeCase> {};

TEST_P(DifficultyRangeTest, IsRead) {
  LevelPlan plan;
  ReadPlan(plan, kTypes, GetParam().levelBin);
  EXPECT_EQ(plan.MinDiff(), GetParam().minDiff);
  EXPECT_EQ(plan.MaxDiff(), GetParam().maxDiff);
}

// Without minDiff or maxDiff the range is 0..10, and a reversed pair is swapped, so 8 and 2 read
// as 2..8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifficultyRangeTest,
    testing::Values(DifficultyRangeCase{"Defaults", "lev:\nN\n", 0, 10},
                    DifficultyRangeCase{"Given", "lev:\nN\nminDiff:\n2\nmaxDiff:\n7\n", 2, 7},
                    DifficultyRangeCase{"ExchangedWhenReversed",
                                        "lev:\nN\nminDiff:\n8\nmaxDiff:\n2\n", 2, 8},
                    DifficultyRangeCase{"OnlyMaximum", "lev:\nN\nmaxDiff:\n4\n", 0, 4}),
    [](const testing::TestParamInfo<DifficultyRangeCase>& info) {
      return std::string(info.param.name);
    });

TEST(ReadDefinitions, SelectWallsByNameFindsEveryWallOfTheNameInTableOrder) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kTypes) + "walls:\nsprA walls\nsprB walls\nSPRA back_plane\n",
           "lev:\nN\n");
  // The name is matched without regard to case across every group, so sprA and SPRA (a back_plane
  // piece) both come back in table order; a name with no wall gives false and leaves no
  // candidates.
  EXPECT_TRUE(plan.SelectWallsByName("spra"));
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{0, 2}));
  EXPECT_FALSE(plan.SelectWallsByName("sprC"));
  EXPECT_TRUE(plan.Candidates().empty());
}

TEST(ReadDefinitions, ClearReturnsToTheEmptyPlan) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kTypes) + "walls:\nsprA walls\n", "lev:\nNN\n");
  // Clear drops walls, types, cells and the directory, and the last indices fall back to -1.
  plan.Clear();
  EXPECT_EQ(plan.LastWallIndex(), -1);
  EXPECT_EQ(plan.LastPrimitiveIndex(), -1);
  EXPECT_EQ(plan.Cell(0, 0), nullptr);
  EXPECT_FALSE(plan.IsFilled(0, 0));
  EXPECT_EQ(plan.LevelDirectory(), "");
}

TEST(ReadDefinitions, MissingFilesAreReportedAndLeaveTheListsEmpty) {
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  // Both files are tried even after the first is missing, each with its own warning, types first;
  // the directory is still remembered and the default maximum difficulty of 10 stays.
  EXPECT_FALSE(plan.ReadDefinitions("no_such_level", nullptr));
  std::vector<std::string> warnings = level_tests::WarningsSince(before);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no_such_level/types"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("no_such_level/level_bin"), std::string::npos) << warnings[1];
  EXPECT_EQ(plan.LastPrimitiveIndex(), -1);
  EXPECT_EQ(plan.LastWallIndex(), -1);
  EXPECT_EQ(plan.LevelDirectory(), "no_such_level");
  EXPECT_EQ(plan.MaxDiff(), 10);
}

TEST(ReadDefinitions, ReadsTheFilesOfTheLevelDirectory) {
  level_tests::WriteWholeFile("lev1/types", std::string(kTypes) + "walls:\nsprA walls t_key\n");
  level_tests::WriteWholeFile("lev1/level_bin", "lev:\nNN\nStartX:\n1\n");
  LevelPlan plan;
  RecordingWorld world;
  ASSERT_TRUE(plan.ReadDefinitions("lev1", &world));
  EXPECT_EQ(plan.LastWallIndex(), 0);
  // The wall's t_key word becomes primitiveType 2, its index in TYPE_PRIMITIVE, and the StartX of
  // level_bin reaches the world.
  EXPECT_EQ(plan.Wall(0).primitiveType, 2);
  EXPECT_EQ(world.startColumn, 1);
}

TEST(ReadDefinitions, TooManyTypeNamesAreSkippedWithAWarning) {
  std::string types = "TYPE_PRIMITIVE:\n";
  // 103 names against a table that keeps 101 (last index 100): t_101 and t_102 are dropped, with a
  // single warning naming the section for both.
  for (int i = 0; i < 103; ++i) types += "t_" + std::to_string(i) + "\n";
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  ReadPlan(plan, types, "lev:\nN\n");
  EXPECT_EQ(plan.LastPrimitiveIndex(), 100);
  EXPECT_EQ(plan.PrimitiveTypeIndex("t_101"), -1);
  std::vector<std::string> warnings = level_tests::WarningsSince(before);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TYPE_PRIMITIVE"), std::string::npos);
}

TEST(ReadDefinitions, OverlongMapRowsAreCutWithAWarning) {
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  // A 120-character row is cut to 100 cells, so column 99 becomes the last and gets NO_CELL_RIGHT
  // although the row went on, with one warning.
  ReadPlan(plan, kTypes, "lev:\n" + std::string(120, 'N') + "\n");
  EXPECT_EQ(plan.MapRow(0).size(), 100u);
  EXPECT_EQ(plan.LastColumn(), 99);
  EXPECT_EQ(plan.Cell(0, 99)->neighbourFlags & NO_CELL_RIGHT, NO_CELL_RIGHT);
  EXPECT_EQ(level_tests::WarningsSince(before).size(), 1u);
}

}  // namespace

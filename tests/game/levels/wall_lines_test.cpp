// The wall lines of "types": keywords, numbers, carried-over fields and the wall table's limit.
#include <gtest/gtest.h>

#include "level_test_support.h"

namespace {

using level_tests::ReadPlan;

// By the expectations below, the primitive types are t_zero 0, t_anim 1 and t_key 2, and the
// groups are walls 0, back_plane 1 and attack 2.
const char kTypeLists[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_anim\nt_key\n"
    "TYPE_MAIN:\nwalls\nback_plane\nattack\n";

// The default level_bin gives a 4 by 2 map with difficulty 3..6, which a region zero without keys
// takes on.
LevelPlan& PlanWithWalls(
    LevelPlan& plan, const std::string& walls,
    const std::string& levelBin = "lev:\nNNNN\nNNNN\nminDiff:\n3\nmaxDiff:\n6\n") {
  ReadPlan(plan, std::string(kTypeLists) + "walls:\n" + walls, levelBin);
  return plan;
}

struct FlagCase {
  const char* name;
  const char* line;
  int flags;
};

// Printing only the name keeps failure messages readable instead of showing the struct's bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class WallFlagsTest : public testing::TestWithParam<FlagCase> {};

TEST_P(WallFlagsTest, AreSetByTheKeywords) {
  LevelPlan plan;
  PlanWithWalls(plan, std::string(GetParam().line) + "\n");
  // One line gives exactly one wall, at index 0.
  ASSERT_EQ(plan.LastWallIndex(), 0);
  EXPECT_EQ(plan.Wall(0).flags, GetParam().flags);
}

// No side keyword gives WALL_CLOSED; Open and OpenUp give WALL_OPEN and OpenDn gives
// WALL_BELOW_OPENING in place of it; the right side is spelled cRigcht in any case, and a later
// side keyword replaces an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Keywords, WallFlagsTest,
    testing::Values(
        FlagCase{"NothingIsClosed", "w walls", WALL_CLOSED},
        FlagCase{"Open", "w walls CUp Open", WALL_SIDE_TOP | WALL_OPEN},
        FlagCase{"OpenUpIsOpen", "w walls CLeft OpenUp", WALL_SIDE_LEFT | WALL_OPEN},
        FlagCase{"OpenDn", "w walls cRigcht OpenDn", WALL_SIDE_RIGHT | WALL_BELOW_OPENING},
        FlagCase{"RightSideAsSpelled", "w walls cRigcht", WALL_SIDE_RIGHT | WALL_CLOSED},
        FlagCase{"RightSideInAnyCase", "w walls CRIGCHT", WALL_SIDE_RIGHT | WALL_CLOSED},
        FlagCase{"EnglishSpellingMatchesNothing", "w walls cRight", WALL_CLOSED},
        FlagCase{"Bottom", "w walls cdown open", WALL_SIDE_BOTTOM | WALL_OPEN},
        FlagCase{"LastSideWins", "w walls CUp CLeft", WALL_SIDE_LEFT | WALL_CLOSED},
        FlagCase{"Marked", "w walls M CDown", WALL_MARKED | WALL_SIDE_BOTTOM | WALL_CLOSED},
        FlagCase{"OpenAndOpenDnTogether", "w walls Open OpenDn", WALL_OPEN | WALL_BELOW_OPENING}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// x, y, group and side carry over to the next lines: "third" keeps x 40, y 0x20 = 32, group attack
// 2 and CUp, and "fourth" changes only x and the side.
TEST(WallLines, PositionGroupAndSideCarryOverToTheNextLines) {
  LevelPlan plan;
  PlanWithWalls(plan,
                "first t_zero\n"
                "second attack x=40 y=0x20 CUp\n"
                "third t_key\n"
                "fourth walls x=7 cRigcht\n");
  EXPECT_EQ(plan.Wall(0).x, 0) << "the first line without x= has x 0";
  EXPECT_EQ(plan.Wall(0).group, 0);
  EXPECT_EQ(plan.Wall(0).flags, WALL_CLOSED);
  EXPECT_EQ(plan.Wall(1).x, 40);
  EXPECT_EQ(plan.Wall(1).y, 32);
  EXPECT_EQ(plan.Wall(1).group, 2);
  EXPECT_EQ(plan.Wall(2).x, 40);
  EXPECT_EQ(plan.Wall(2).y, 32);
  EXPECT_EQ(plan.Wall(2).group, 2);
  EXPECT_EQ(plan.Wall(2).flags, WALL_SIDE_TOP | WALL_CLOSED) << "the side carries over";
  // t_key is primitive type 2.
  EXPECT_EQ(plan.Wall(2).primitiveType, 2);
  EXPECT_EQ(plan.Wall(3).x, 7);
  EXPECT_EQ(plan.Wall(3).y, 32);
  EXPECT_EQ(plan.Wall(3).flags, WALL_SIDE_RIGHT | WALL_CLOSED);
}

// Line b names no type, so it gets type 0; s falls back to kComputedDifficulty, and M and Open are
// dropped.
TEST(WallLines, TypeValuesAndMarksDoNotCarryOver) {
  LevelPlan plan;
  PlanWithWalls(plan, "a t_key s=4 aux1=5 aux2=0x6 M Open\nb\n");
  EXPECT_EQ(plan.Wall(0).s, 4);
  EXPECT_EQ(plan.Wall(0).aux1, 5);
  EXPECT_EQ(plan.Wall(0).aux2, 6);
  EXPECT_EQ(plan.Wall(1).primitiveType, 0);
  EXPECT_EQ(plan.Wall(1).s, kComputedDifficulty);
  EXPECT_EQ(plan.Wall(1).aux1, 0);
  EXPECT_EQ(plan.Wall(1).aux2, 0);
  EXPECT_EQ(plan.Wall(1).flags, WALL_CLOSED);
}

struct NumberCase {
  const char* name;
  const char* token;
  int x;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class WallNumberTest : public testing::TestWithParam<NumberCase> {};

// 0x reads as hexadecimal and a leading 0 as octal, reading stops at the first non-digit, and a
// key spelled X= is not recognised, so x stays 0.
TEST_P(WallNumberTest, HasItsBaseFromThePrefix) {
  LevelPlan plan;
  PlanWithWalls(plan, std::string("w ") + GetParam().token + "\n");
  EXPECT_EQ(plan.Wall(0).x, GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, WallNumberTest,
    testing::Values(NumberCase{"Decimal", "x=10", 10}, NumberCase{"Hexadecimal", "x=0x10", 16},
                    NumberCase{"Octal", "x=010", 8}, NumberCase{"Negative", "x=-5", -5},
                    NumberCase{"TrailingText", "x=12abc", 12},
                    NumberCase{"PrefixIsCaseExact", "X=12", 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// Without keys, region 0 spans columns 0..3 and rows 0..1 of the 4 by 2 map, with the level's
// 3..6; keys replace each bound, maxDiff=0x9 is read as 9, and lowercase force still sets force.
TEST(WallLines, RegionZeroCoversTheMapWithTheLevelsDifficultyUnlessTheLineSaysOtherwise) {
  LevelPlan plan;
  PlanWithWalls(plan, "whole\npart x1=1 x2=2 y1=1 y2=1 minDiff=1 maxDiff=0x9 force\n");
  const WallRegion& whole = plan.Wall(0).regions[0];
  EXPECT_EQ(whole.x1, 0);
  EXPECT_EQ(whole.x2, 3);
  EXPECT_EQ(whole.y1, 0);
  EXPECT_EQ(whole.y2, 1);
  EXPECT_EQ(whole.minDiff, 3);
  EXPECT_EQ(whole.maxDiff, 6);
  EXPECT_EQ(whole.force, 0);
  const WallRegion& part = plan.Wall(1).regions[0];
  EXPECT_EQ(part.x1, 1);
  EXPECT_EQ(part.x2, 2);
  EXPECT_EQ(part.y1, 1);
  EXPECT_EQ(part.y2, 1);
  EXPECT_EQ(part.minDiff, 1);
  EXPECT_EQ(part.maxDiff, 9);
  EXPECT_EQ(part.force, 1) << "FORCE in any case";
  EXPECT_EQ(plan.Wall(1).lastRegion, -1);
}

// notAll starts at 0xFFFF, while must and nor start at 0.
TEST(WallLines, MasksStartOpen) {
  LevelPlan plan;
  PlanWithWalls(plan, "w\n");
  EXPECT_EQ(plan.Wall(0).must, 0);
  EXPECT_EQ(plan.Wall(0).notAll, 0xFFFF);
  EXPECT_EQ(plan.Wall(0).nor, 0);
}

// In "t_anim back_plane", the name t_anim also sets type 1; in "sprB t_key t_zero", the later
// t_zero gives type 0.
TEST(WallLines, TheNameMayNameTheTypeAndAGroupNameIsNotAType) {
  LevelPlan plan;
  PlanWithWalls(plan, "t_anim back_plane x=3\nsprB t_key t_zero\n");
  EXPECT_EQ(plan.Wall(0).name, "t_anim");
  EXPECT_EQ(plan.Wall(0).primitiveType, 1) << "the first token counts for the type";
  EXPECT_EQ(plan.Wall(0).group, 1);
  EXPECT_EQ(plan.Wall(1).primitiveType, 0) << "the last type token wins";
}

// Commas and tabs split tokens, and ';' starts a comment, so y=4 is never read and y stays 0.
TEST(WallLines, CommentsAndSeparatorsOfTheDefinitionSyntax) {
  LevelPlan plan;
  PlanWithWalls(plan, "w,\tattack, x=9 ; y=4 would be a comment\n");
  EXPECT_EQ(plan.Wall(0).group, 2);
  EXPECT_EQ(plan.Wall(0).x, 9);
  EXPECT_EQ(plan.Wall(0).y, 0);
}

// 203 lines against a table of 201 (indices 0..200): lines w201 and w202 each give one warning and
// are not stored.
TEST(WallLines, MoreThan201LinesShowAWarningForEachExtraLine) {
  std::string walls;
  for (int i = 0; i < 203; ++i) walls += "w" + std::to_string(i) + "\n";
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  PlanWithWalls(plan, walls);
  EXPECT_EQ(plan.LastWallIndex(), 200);
  EXPECT_EQ(plan.Wall(200).name, "w200");
  EXPECT_EQ(level_tests::WarningsSince(before),
            (std::vector<std::string>{"Too many spr opended:WALLS", "Too many spr opended:WALLS"}));
}

TEST(WallLines, AnEntryWithoutANameIsSkippedWithAWarning) {
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  // The comment-only line makes an entry with no name, which is skipped, so b lands at index 1.
  PlanWithWalls(plan, "a\n; only a comment\nb\n");
  EXPECT_EQ(plan.LastWallIndex(), 1);
  EXPECT_EQ(plan.Wall(1).name, "b");
  EXPECT_EQ(level_tests::WarningsSince(before).size(), 1u);
}

}  // namespace

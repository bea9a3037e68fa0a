// The t_wall areas (neighbour masks) of "types" and the t_Reg areas (regions) of "level_bin".
#include <gtest/gtest.h>

#include "level_test_support.h"

namespace {

using level_tests::ReadPlan;

// Walls 0 and 2 share the name "floor", wall 1 is "ceiling" and wall 3 is "other", so an area that
// names "floor" reaches two walls at once.
const char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\n"
    "TYPE_MAIN:\nwalls\n"
    "walls:\nfloor\nceiling\nfloor\nother\n";

// The area lists FLOOR in capitals, yet both floor walls take its masks, so names match in any
// case; must 1 is expected as NO_CELL_BELOW and nor 0x1000 as NO_CELL_RIGHT.
TEST(WallMasks, AreaGivesItsMasksToEveryWallOfTheNamesItLists) {
  LevelPlan plan;
  ReadPlan(plan,
           std::string(kTypes) +
               "[t_wall0]\ntypes:\nFLOOR\nmust:\n1\n"
               "[t_wall1]\ntypes:\nceiling\nnot:\n0x0110\nnor:\n0x1000\n",
           "lev:\nNN\n");
  for (int wall : {0, 2}) {
    EXPECT_EQ(plan.Wall(wall).must, NO_CELL_BELOW);
    // 65535 is the notAll value a wall starts with, so t_wall0 leaves it as it was.
    EXPECT_EQ(plan.Wall(wall).notAll, 65535);
    EXPECT_EQ(plan.Wall(wall).nor, 0);
  }
  EXPECT_EQ(plan.Wall(1).must, 0);
  EXPECT_EQ(plan.Wall(1).notAll, 0x0110);
  EXPECT_EQ(plan.Wall(1).nor, NO_CELL_RIGHT);
  // No area names "other", so wall 3 keeps the starting mask.
  EXPECT_EQ(plan.Wall(3).notAll, 0xFFFF);
}

// t_wall1 gives no must, yet wall 3's must falls back to 0, so a later area rewrites all three
// masks and not only the keys it gives.
TEST(WallMasks, ALaterAreaOverridesAnEarlierOne) {
  LevelPlan plan;
  ReadPlan(plan,
           std::string(kTypes) +
               "[t_wall0]\ntypes:\nother\nmust:\n1\n[t_wall1]\ntypes:\nother\nnor:\n16\n",
           "lev:\nN\n");
  EXPECT_EQ(plan.Wall(3).must, 0);
  EXPECT_EQ(plan.Wall(3).nor, NO_CELL_LEFT);
}

// t_wall1 has no types: list, so the scan ends there and neither t_wall2 nor t_wall3 is applied.
TEST(WallMasks, ScanStopsAtTheFirstAreaWithoutTypes) {
  LevelPlan plan;
  ReadPlan(plan,
           std::string(kTypes) +
               "[t_wall0]\ntypes:\nfloor\nmust:\n1\n"
               "[t_wall1]\nmust:\n16\n"
               "[t_wall2]\ntypes:\nother\nmust:\n256\n"
               "[t_wall3]\ntypes:\nceiling\nmust:\n256\n",
           "lev:\nN\n");
  EXPECT_EQ(plan.Wall(0).must, NO_CELL_BELOW);
  EXPECT_EQ(plan.Wall(3).must, 0) << "t_wall2 lies behind an area without types";
  EXPECT_EQ(plan.Wall(1).must, 0) << "t_wall3 is never read";
}

// Region areas are numbered 0, 2, 3 and 30; the gaps and t_Reg2's missing types: list do not end
// the scan, unlike the wall areas.
TEST(WallRegions, EveryAreaIsVisitedAndEachAppendsARegion) {
  LevelPlan plan;
  ReadPlan(plan, kTypes,
           "lev:\nNNNNNN\nNNNNNN\nminDiff:\n1\nmaxDiff:\n5\n"
           "[t_Reg0]\ntypes:\nother\nx1:\n5\nx2:\n2\ny1:\n1\n"
           "[t_Reg2]\nx1:\n1\n"
           "[t_Reg3]\ntypes:\nother\nfloor\nx1:\n4\ny1:\n1\ny2:\n0\nforce:\n1\nminDiff:\n7\nsx:"
           "\n3\nsy:\n3\n"
           "[t_Reg30]\ntypes:\nother\nmaxDiff:\n9\n");
  const WallDef& other = plan.Wall(3);
  // Wall 3 gets three regions, from t_Reg0, t_Reg3 and t_Reg30, so its last index is 2.
  ASSERT_EQ(other.lastRegion, 2);
  const WallRegion& first = other.regions[0];
  EXPECT_EQ(first.x1, 2) << "x1 5 and x2 2 cover columns 2..5";
  EXPECT_EQ(first.x2, 5);
  EXPECT_EQ(first.y1, 1);
  EXPECT_EQ(first.y2, 1) << "y2 defaults to y1";
  EXPECT_EQ(first.minDiff, 1);
  EXPECT_EQ(first.maxDiff, 5);
  EXPECT_EQ(first.force, 0);
  const WallRegion& second = other.regions[1];
  EXPECT_EQ(second.x1, 4);
  EXPECT_EQ(second.x2, 4) << "x2 defaults to x1";
  // y1 1 and y2 0 are swapped into rows 0..1, just as x1 5 and x2 2 become 2..5.
  EXPECT_EQ(second.y1, 0);
  EXPECT_EQ(second.y2, 1);
  EXPECT_EQ(second.force, 1);
  EXPECT_EQ(second.minDiff, 7);
  // Only minDiff is given, so maxDiff keeps the level's 5.
  EXPECT_EQ(second.maxDiff, 5);
  const WallRegion& third = other.regions[2];
  EXPECT_EQ(third.x1, 0);
  EXPECT_EQ(third.x2, 0);
  EXPECT_EQ(third.maxDiff, 9);
  for (int wall : {0, 2}) {
    ASSERT_EQ(plan.Wall(wall).lastRegion, 0);
    EXPECT_EQ(plan.Wall(wall).regions[0].x1, 4);
  }
  // -1 means no area added a region for wall 1, so regions[0] still holds the region set by its
  // line.
  EXPECT_EQ(plan.Wall(1).lastRegion, -1);
}

// The line's x1=1 x2=1 FORCE fill region 0, and t_Reg4 overwrites that slot: x1 becomes 2 and
// force drops back to 0.
TEST(WallRegions, TheFirstAreaReplacesTheLinesRegion) {
  LevelPlan plan;
  ReadPlan(plan, "TYPE_MAIN:\nwalls\nwalls:\nw x1=1 x2=1 FORCE\n",
           "lev:\nNNN\n[t_Reg4]\ntypes:\nw\nx1:\n2\n");
  ASSERT_EQ(plan.Wall(0).lastRegion, 0);
  EXPECT_EQ(plan.Wall(0).regions[0].x1, 2);
  EXPECT_EQ(plan.Wall(0).regions[0].force, 0);
}

// Each of the 13 areas t_Reg0..t_Reg12 names w, but only 11 fit (indices 0..10); t_Reg11 and
// t_Reg12 give the two warnings.
TEST(WallRegions, MoreThanElevenRegionsForOneWallAreSkippedWithAWarning) {
  std::string levelBin = "lev:\nNNNNNNNNNNNNNNN\n";
  for (int n = 0; n < 13; ++n)
    levelBin += "[t_Reg" + std::to_string(n) + "]\ntypes:\nw\nx1:\n" + std::to_string(n) + "\n";
  // The count taken before the read lets WarningsSince see only the warnings from this read.
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  ReadPlan(plan, "TYPE_MAIN:\nwalls\nwalls:\nw\n", levelBin);
  EXPECT_EQ(plan.Wall(0).lastRegion, 10);
  EXPECT_EQ(plan.Wall(0).regions[10].x1, 10);
  EXPECT_EQ(level_tests::WarningsSince(before).size(), 2u);
}

}  // namespace

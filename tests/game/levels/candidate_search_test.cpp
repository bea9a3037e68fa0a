// Which walls a request may choose: side codes, groups, masks, regions, force, the neighbour
// rule with its relaxed pass, and the 100/30 weighting of the pick.
#include <gtest/gtest.h>

#include <sstream>

#include "level_test_support.h"
#include "talvek/plat/text.h"

namespace {

using level_tests::Emit;
using level_tests::ReadPlan;

// Primitive type t_zero is index 0, and the main groups are walls (0), back_plane (1) and
// walls_skaly (2), so SetCurrentGroup(0) below asks for walls pieces and SetCurrentGroup(1) for
// back_plane ones.
const char kGroups[] = "TYPE_PRIMITIVE:\nt_zero\nTYPE_MAIN:\nwalls\nback_plane\nwalls_skaly\n";

// The sprite names of the lines written, in order ("brak_obj" for a request nothing fits).
std::vector<std::string> Names(const std::string& lines) {
  std::vector<std::string> names;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream fieldsIn(line);
    std::string field;
    while (std::getline(fieldsIn, field, ',')) fields.push_back(field);
    // The sprite is the fourth comma field, as in "t_zero,0,0,w,0,0,3,0,0"; a brak_obj line has no
    // sprite, so its first field stands for it. fields.at(3) throws on a shorter line, which gtest
    // reports as a failure.
    names.push_back(fields[0] == "brak_obj" ? "brak_obj" : fields.at(3));
  }
  return names;
}

// The object lines of one location's action plane in a written level.
std::string ActionPlane(const std::string& level, int row, int column) {
  std::string header = "[LOC_" + std::to_string(row) + "_" + std::to_string(column) + "]";
  size_t area = level.find(header);
  // 14 is the length of "action_plane:\n", so start is the first object line; the search begins at
  // the location's own header so that another location's plane is never taken.
  size_t start = level.find("action_plane:\n", area) + 14;
  // The plane ends where the next section header starts on a new line; with no later section it
  // runs to the end of the text.
  size_t end = level.find("\n[", start);
  std::string lines =
      level.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Blank lines before the next header are trimmed until a single line feed is left at the end.
  while (!lines.empty() && lines.back() == '\n' && lines.size() > 1 &&
         lines[lines.size() - 2] == '\n')
    lines.pop_back();
  return lines;
}

// Writes the whole level into memory rather than into a file, so a test can cut single locations
// out of it with ActionPlane.
std::string WriteLevelText(LevelPlan& plan) {
  StringLevelOutput output;
  plan.WriteLevel(output);
  return output.Text();
}

// One walls piece per side code, so each request has a single candidate and the written names show
// exactly which codes were asked for; the side words are used as written, cRigcht included.
const char kOnePiecePerCode[] =
    "walls:\n"
    "w0101 walls cRigcht\nw0102 walls cRigcht Open\nw0104 walls cRigcht OpenDn\n"
    "w2001 walls CLeft\nw2002 walls CLeft OpenUp\nw2004 walls CLeft OpenDn\n"
    "w1001 walls CUp\nw1002 walls CUp Open\n"
    "w0201 walls CDown\nw0202 walls CDown Open\n";
// rockTop has no group word and is still a walls_skaly piece: a line without a group keeps the
// group of the line before it.
const char kRocks[] = "rockLeft walls_skaly CLeft\nrockTop walls_skaly CUp\n";

// (1,1) has all four neighbours: right and left each ask twice (Open, then OpenDn or OpenUp), top
// and bottom once each, in the order right, left, top, bottom; the trailing brak_obj is a further
// request that none of these pieces fits.
TEST(WallsStep, ALocationWithFourNeighboursMakesSixRequestsInOrder) {
  LevelPlan plan;
  ReadPlan(plan, std::string("TYPE_MAIN:\nwalls\n") + kOnePiecePerCode, "lev:\n_N_\nNNN\n_N_\n");
  EXPECT_EQ(
      Names(ActionPlane(WriteLevelText(plan), 1, 1)),
      (std::vector<std::string>{"w0102", "w0104", "w2002", "w2004", "w1002", "w0202", "brak_obj"}));
}

// With no neighbour every side asks only for its closed code, so the four requests here against
// six above show what an open side adds.
TEST(WallsStep, ALoneLocationMakesFourClosedRequests) {
  LevelPlan plan;
  ReadPlan(plan, std::string("TYPE_MAIN:\nwalls\n") + kOnePiecePerCode, "lev:\n__\n_N\n");
  EXPECT_EQ(Names(ActionPlane(WriteLevelText(plan), 1, 1)),
            (std::vector<std::string>{"w0101", "w2001", "w1001", "w0201", "brak_obj"}));
}

// Cell (0,0) lies on both outer edges, yet with no walls_skaly group among the types its left and
// top requests are filled from walls.
TEST(WallsStep, WithoutWallsSkalyTheOuterEdgesUseWalls) {
  LevelPlan plan;
  ReadPlan(plan, std::string("TYPE_MAIN:\nwalls\n") + kOnePiecePerCode, "lev:\nN\n");
  EXPECT_EQ(Names(ActionPlane(WriteLevelText(plan), 0, 0)),
            (std::vector<std::string>{"w0101", "w2001", "w1001", "w0201", "brak_obj"}));
}

// Map "NN/_N/N_" traced: (0,0) is open on the right only, so the right side asks twice, while its
// closed left and top lie on column 0 and row 0 and take rocks; (0,1) is open left and below, its
// top still row 0; (1,1) is closed on the left but sits in column 1; (2,0) is closed on top but
// sits in row 2.
TEST(WallsStep, WallsSkalyClosesColumnZeroOnTheLeftAndRowZeroOnTop) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + kOnePiecePerCode + kRocks, "lev:\nNN\n_N\nN_\n");
  std::string level = WriteLevelText(plan);
  EXPECT_EQ(
      Names(ActionPlane(level, 0, 0)),
      (std::vector<std::string>{"w0102", "w0104", "rockLeft", "rockTop", "w0201", "brak_obj"}));
  EXPECT_EQ(Names(ActionPlane(level, 0, 1)),
            (std::vector<std::string>{"w0101", "w2002", "w2004", "rockTop", "w0202", "brak_obj"}));
  EXPECT_EQ(Names(ActionPlane(level, 1, 1)),
            (std::vector<std::string>{"w0101", "w2001", "w1002", "w0201", "brak_obj"}))
      << "an inner closed left side is not the edge";
  EXPECT_EQ(Names(ActionPlane(level, 2, 0)),
            (std::vector<std::string>{"w0101", "rockLeft", "w1001", "w0201", "brak_obj"}))
      << "an inner closed top is not the edge";
}

// The lone H cell is in row 0 and column 0 and a walls_skaly group with left and top pieces
// exists, yet all four sides take boss pieces; bossL, bossT and bossB carry no group word and
// belong to walls_boss by following bossR. The leading brak_obj is a request none of these pieces
// fits.
TEST(WallsStep, BossWallsNeverUseTheRockEdge) {
  LevelPlan plan;
  ReadPlan(plan,
           "TYPE_MAIN:\nwalls_boss\nwalls_skaly\nattack\n"
           "walls:\nbossR walls_boss cRigcht\nbossL CLeft\nbossT CUp\nbossB CDown\n"
           "rockLeft walls_skaly CLeft\nrockTop CUp\n",
           "lev:\nH\n");
  EXPECT_EQ(Names(ActionPlane(WriteLevelText(plan), 0, 0)),
            (std::vector<std::string>{"brak_obj", "bossR", "bossL", "bossT", "bossB"}));
}

struct MaskCase {
  const char* name;
  int row, column;
  std::vector<int> candidates;
};

// Lets gtest name a case by its name field instead of dumping its bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskTest : public testing::TestWithParam<MaskCase> {};

// Cells of "NN/N_": (0,0) has flags 0x0110, (0,1) 0x1101, (1,0) 0x1011.
TEST_P(MaskTest, RestrictTheCandidates) {
  LevelPlan plan;
  ReadPlan(plan,
           std::string(kGroups) +
               "walls:\nneedsFloor\nnotLeftAndAbove\nnoRightSide\n"
               "[t_wall0]\ntypes:\nneedsFloor\nmust:\n1\n"
               "[t_wall1]\ntypes:\nnotLeftAndAbove\nnot:\n0x0110\n"
               "[t_wall2]\ntypes:\nnoRightSide\nnor:\n0x1000\n",
           "lev:\nNN\nN_\n");
  // Group 0 and code 0 ask for any wall of walls, so only the masks decide. At (0,0), flags
  // 0x0110: must 1 finds no bit 1, not 0x0110 equals the flags, nor 0x1000 shares no bit, leaving
  // {2}. At (0,1), 0x1101, and (1,0), 0x1011: bit 1 is set, 0x0110 is only partly present, 0x1000
  // is set, leaving {0, 1}.
  plan.SetCurrentGroup(0);
  Emit(plan, GetParam().row, GetParam().column, 0);
  EXPECT_EQ(plan.Candidates(), GetParam().candidates);
}

INSTANTIATE_TEST_SUITE_P(Cells, MaskTest,
                         testing::Values(MaskCase{"LeftAndAboveClosed", 0, 0, {2}},
                                         MaskCase{"ClosedBelowAboveRight", 0, 1, {0, 1}},
                                         MaskCase{"ClosedBelowLeftRight", 1, 0, {0, 1}}),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SideCodes, AskForEveryBitOfTheCodeAndZeroAsksForAnyWallOfTheGroup) {
  LevelPlan plan;
  ReadPlan(plan,
           std::string(kGroups) +
               "walls:\nclosed cRigcht\nopen cRigcht Open\nboth CUp Open OpenDn\nback back_plane\n",
           "lev:\nN\n");
  plan.SetCurrentGroup(0);
  // A request asks for every bit of its code: the closed right piece lacks OPEN and "both" lacks
  // the right side, so only "open" is left.
  Emit(plan, 0, 0, WALL_SIDE_RIGHT | WALL_OPEN);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{1}));
  // OPEN alone matches each piece that carries it, whatever its side.
  Emit(plan, 0, 0, WALL_OPEN);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{1, 2}));
  // Zero asks for any wall of group 0; "back" stays out because it belongs to back_plane.
  Emit(plan, 0, 0, 0);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{0, 1, 2}));
}

// The first region (in t_Reg order) that holds the cell is the one used, for its difficulty.
TEST(Regions, TheFirstRegionHoldingTheCellDecides) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nw\n",
           "lev:\nNNNN\n"
           "[t_Reg0]\ntypes:\nw\nx1:\n0\nx2:\n1\nminDiff:\n3\nmaxDiff:\n3\n"
           "[t_Reg1]\ntypes:\nw\nx1:\n1\nx2:\n2\nminDiff:\n8\nmaxDiff:\n8\n");
  plan.SetCurrentGroup(0);
  // Column 1 lies in both regions and Reg0 comes first, so its difficulty 3 is written as the
  // seventh field and currentRegion records 0.
  EXPECT_EQ(Emit(plan, 0, 1, 0), "t_zero,0,0,w,0,0,3,0,0\n");
  EXPECT_EQ(plan.Wall(0).currentRegion, 0);
  EXPECT_EQ(Emit(plan, 0, 2, 0), "t_zero,0,0,w,0,0,8,0,0\n");
  EXPECT_EQ(plan.Wall(0).currentRegion, 1);
  // Column 3 lies in neither region, and a wall that has regions is no candidate outside all of
  // them, so nothing fits.
  EXPECT_EQ(Emit(plan, 0, 3, 0), "brak_obj,0,0,0,0,0,0,0,0,0,0,0\n");
}

TEST(Regions, TheLinesRegionLimitsRowsAndColumns) {
  LevelPlan plan;
  // x1..x2 bound the columns and y1..y2 the rows, both inclusive, as the five cells below show.
  ReadPlan(plan, std::string(kGroups) + "walls:\nw x1=1 x2=2 y1=1 y2=1\n", "lev:\nNNNN\nNNNN\n");
  plan.SetCurrentGroup(0);
  for (auto [row, column, fits] :
       {std::tuple{1, 1, true}, {1, 2, true}, {0, 1, false}, {1, 3, false}, {1, 0, false}}) {
    Emit(plan, row, column, 0);
    EXPECT_EQ(!plan.Candidates().empty(), fits) << row << "," << column;
  }
}

TEST(Force, TheFirstForcedWallWinsAndEarlierCandidatesAreDropped) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nplain\nforced FORCE\nlaterForced FORCE\n",
           "lev:\nN\n");
  plan.SetCurrentGroup(0);
  // The first FORCE wall drops plain, which came before it, and laterForced is not added after it,
  // leaving {1}.
  Emit(plan, 0, 0, 0);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{1}));
}

TEST(Force, AForcedWallIsChosenEvenWhenTheNeighbourUsedIt) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nplain\nforced FORCE\n", "lev:\nNN\n");
  plan.SetCurrentGroup(0);
  // The neighbour rule does not keep a forced wall out: (0,1) takes it again although its left
  // neighbour has just used it.
  EXPECT_EQ(Names(Emit(plan, 0, 0, 0)), (std::vector<std::string>{"forced"}));
  EXPECT_EQ(Names(Emit(plan, 0, 1, 0)), (std::vector<std::string>{"forced"}));
}

TEST(Force, ARegionsForceHoldsOnlyInsideIt) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nplain\nforcedHere\n",
           "lev:\nNNN\n[t_Reg0]\ntypes:\nforcedHere\nx1:\n2\nforce:\n1\n");
  plan.SetCurrentGroup(0);
  Emit(plan, 0, 0, 0);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{0})) << "outside its region it is no candidate";
  // Column 2 is inside the region (x1 2, no x2 given), where its force drops plain and leaves
  // forcedHere alone.
  Emit(plan, 0, 2, 0);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{1}));
}

TEST(NeighbourRule, AWallTheLeftOrUpperNeighbourUsedIsPassedOver) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nA\nB\n", "lev:\nNN\nN_\n");
  plan.SetCurrentGroup(0);
  // The first pick is random, so the test reads which wall it took and expects the other one at
  // both of its neighbours.
  std::vector<std::string> first = Names(Emit(plan, 0, 0, 0));
  std::string other = first[0] == "A" ? "B" : "A";
  EXPECT_EQ(Names(Emit(plan, 0, 1, 0)), (std::vector<std::string>{other})) << "left neighbour";
  EXPECT_EQ(Names(Emit(plan, 1, 0, 0)), (std::vector<std::string>{other})) << "upper neighbour";
}

TEST(NeighbourRule, TheRelaxedPassTakesAUsedWallWhenNothingElseFits) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nonly\n", "lev:\nNN\n");
  plan.SetCurrentGroup(0);
  // With one wall the first pass refuses it at (0,1) because the left neighbour used it, the
  // relaxed pass grants it, and the use is counted a second time.
  EXPECT_EQ(Names(Emit(plan, 0, 0, 0)), (std::vector<std::string>{"only"}));
  EXPECT_EQ(Names(Emit(plan, 0, 1, 0)), (std::vector<std::string>{"only"}));
  EXPECT_FLOAT_EQ(plan.Wall(0).usageCount, 2.0f);
}

TEST(NeighbourRule, ALocationThatIsNotANeighbourDoesNotCount) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nA\nB\n", "lev:\nN_N\n");
  plan.SetCurrentGroup(0);
  Emit(plan, 0, 0, 0);
  // (0,2) is two columns away across an empty cell, so whatever (0,0) took, A and B both stay
  // candidates.
  Emit(plan, 0, 2, 0);
  EXPECT_EQ(plan.Candidates(), (std::vector<int>{0, 1}));
}

struct WeightCase {
  const char* name;
  uint32_t seed;
  const char* first;   // r = 41.. over a total of 200
  const char* second;  // r over a total of 130
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class WeightTest : public testing::TestWithParam<WeightCase> {};

// Two separate locations (no neighbour rule): the first pick weighs both walls 100 (r over
// 1..200), the second weighs the used one 30 and the other 100 (r over 1..130). The draws of
// the seeds: seed 1: 41, 18467 -> r 42, 8; seed 2: 45, 29216 -> 46, 97; seed 10: 71, 16899 ->
// 72, 130; seed 19: 100, 15331 -> 101, 122; seed 20: 103, 26079 -> 104, 80; seed 22: 110, 14808
// -> 111, 119.
TEST_P(WeightTest, NeverUsedWallsWeighHundredAndUsedOnesThirty) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nA\nB\n", "lev:\nN_N\n");
  plan.SetCurrentGroup(0);
  // Weights are added in table order and r picks the first wall whose running total reaches it:
  // seed 19 draws r 101, past A's 100, so B; then A weighs 100 and the used B 30, and r 122 falls
  // in 101..130, so B again.
  plat::text::Srand(GetParam().seed);
  EXPECT_EQ(Names(Emit(plan, 0, 0, 0)), (std::vector<std::string>{GetParam().first}));
  EXPECT_EQ(Names(Emit(plan, 0, 2, 0)), (std::vector<std::string>{GetParam().second}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WeightTest,
                         testing::Values(WeightCase{"UsedFirstWallAtR8", 1, "A", "A"},
                                         WeightCase{"NewSecondWallAtR97", 2, "A", "B"},
                                         WeightCase{"NewSecondWallAtTheTopR130", 10, "A", "B"},
                                         WeightCase{"SecondWallAtR101", 19, "B", "B"},
                                         WeightCase{"NewFirstWallAtR80", 20, "B", "A"},
                                         WeightCase{"UsedSecondWallAtR119", 22, "B", "B"}),
                         [](const testing::TestParamInfo<WeightCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Pick, AChosenWallIsRememberedByItsLocationAndCounted) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nonly\n", "lev:\nN\n");
  plan.SetCurrentGroup(0);
  Emit(plan, 0, 0, 0);
  // The pick is stored twice, in the location's usedWalls and in the wall's usageCount.
  EXPECT_EQ(plan.Cell(0, 0)->usedWalls, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(plan.Wall(0).usageCount, 1.0f);
}

TEST(Pick, NothingFittingWritesTheNoObjectLineAndDrawsNoNumber) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kGroups) + "walls:\nonly\n", "lev:\nN\n");
  // Group 1 is back_plane, which holds no wall here, so the request ends in brak_obj.
  plan.SetCurrentGroup(1);
  // Seeding before the request lets the next Rand show whether the request took a number.
  plat::text::Srand(5);
  EXPECT_EQ(Emit(plan, 0, 0, 0), "brak_obj,0,0,0,0,0,0,0,0,0,0,0\n");
  EXPECT_EQ(plat::text::Rand(), 54) << "the first number of seed 5 is still to come";
}

}  // namespace

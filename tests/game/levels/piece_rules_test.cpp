// The lines each type writes for its wall (the generator's table of types). The expected texts
// use a small notation for the random numbers, drawn in the order they appear:
//   {R60,220}  60 + (random mod 220)      {S280,30}  280 - (random mod 30)
//   {B}        random AND 1               {M3}       random mod 3        {A3}  random AND 3
//   {=x:R60,220} draws into x without writing it; {x} writes x again.
// After each case the generator must stand exactly where the notation left it, so a rule that
// draws one number too many or too few fails as surely as one that writes a wrong field.
#include <gtest/gtest.h>

#include <map>

#include "level_test_support.h"
#include "talvek/plat/text.h"

namespace {

using level_tests::ReadPlan;
using level_tests::RecordingWorld;

// Expands the expected-text notation into the literal lines a rule should write. It draws from its
// own generator in the order the braces appear, so the expected text follows the same random
// sequence as the plan under test.
class DrawNotation {
 public:
  // The test seeds this with the value it passes to Srand. Its checks rely on both generators then
  // giving the same sequence.
  explicit DrawNotation(uint32_t seed) : random_(seed) {}

  // Text outside braces is copied as it stands. Each brace group becomes a drawn value, a stored
  // value, or nothing when it only stores a draw. Stored names keep their values for later
  // expansions on the same object.
  std::string Expand(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '{') {
        out += text[i];
        continue;
      }
      size_t end = text.find('}', i);
      std::string inner = text.substr(i + 1, end - i - 1);
      // Moves i to the closing brace, so the loop goes on after it.
      i = end;
      // "{=x:R60,220}" draws by "R60,220" and stores the result under x without writing it. Values
      // can then be drawn in the rule's order and written in field order.
      if (inner[0] == '=') {
        size_t colon = inner.find(':');
        named_[inner.substr(1, colon - 1)] = Draw(inner.substr(colon + 1));
      } else if (named_.count(inner)) {
        out += std::to_string(named_[inner]);
      } else {
        out += std::to_string(Draw(inner));
      }
    }
    return out;
  }

  // Gives the test a raw number: once for the first request's pick, and once after expansion to
  // compare with the plan's next number.
  int Next() { return random_.Next(); }

 private:
  // Parses the numbers after the letter into a and n, then draws exactly one number d whatever the
  // letter. For "R60,220" with d = 18467: 60 + 18467 mod 220 = 60 + 207 = 267. "S280,30" gives 280
  // minus d mod 30. "M3" divides by a, its only number. "B" parses nothing, leaves a and n at 0
  // and keeps bit 0 of d. "A3" keeps d AND 3.
  int Draw(const std::string& expression) {
    int a = 0, n = 0;
    std::sscanf(expression.c_str() + 1, "%d,%d", &a, &n);
    int d = random_.Next();
    switch (expression[0]) {
      case 'R':
        return a + d % n;
      case 'S':
        return a - d % n;
      case 'B':
        return d & 1;
      case 'M':
        return d % a;
      case 'A':
        return d & a;
    }
    // An unknown letter records a failure and yields 0, after its number has already been drawn.
    ADD_FAILURE() << "unknown draw " << expression;
    return 0;
  }

  plat::text::ClassicRandom random_;
  std::map<std::string, int> named_;
};

// Types are indexed by position, so t_zero is 0, t_saver 3 and t_pradPoziom 8. TYPE_MAIN declares
// the walls group, whose section each case appends.
const char kTypes[] =
    "TYPE_PRIMITIVE:\n"
    "t_zero\nt_anim\nt_rand\nt_saver\nt_key\nt_mnich\nt_pilot\nt_generator\nt_pradPoziom\n"
    "t_UpgradeMaker\nt_dzialkoplujkadwa\nt_dzialkoplujkadwaA\nt_dzialkoplujkaLEFTdwa\n"
    "t_dzialkoplujkaLEFTdwaA\nt_dzialkoPlujka\nt_statekUfo\nt_statekAbaczektrzy\n"
    "t_statekbaczektrzy\nt_dzialkoA\nt_statekNaprawiaczADwa\nt_statekNaprawiaczDwa\n"
    "t_dzialkoDzidaDwa\nt_ZaporaSkala\nt_ZaporaSwider\nt_ZaporaGlowa\nt_ZaporaOszczep\n"
    "t_ZaporaOszczepDwa\nt_StatekKolecDwa\nt_StatekWiertoletDwa\nt_StatekWiertoletTrzy\n"
    "t_StatekMucha\nt_dwieMuchy\nt_trzyMuchy\nt_statekKula\nt_stateksmierdziel\nt_stateklufa\n"
    "t_statekpila\nt_statekpiladwa\nt_karabindwa\nt_dzialkoPoziome\nt_dzialkoTank\nt_dzialkoUp\n"
    "t_dzialkoDown\nt_dzialkoUpDwa\nt_dzialkoLianyUpDwa\nt_scianaLiana\nt_grzyb\nt_pilabiglewo\n"
    "t_pilabigistateklewo\nt_pradPionDwa\nt_pradPoziomDwa\nt_pradPoziomTrzy\nt_end\nt_boss\n"
    "TYPE_MAIN:\nwalls\n";

// Maps and the cell asked for, by its neighbour flags.
struct Place {
  // A level_bin text with one map under "lev:", where each N is a filled cell; row and column give
  // the cell the request is made in.
  const char* levelBin;
  int row, column;
};
const Place kOpen{"lev:\nNNN\nNNN\nNNN\n", 1, 1};    // 0x0000
const Place kLone{"lev:\nN\n", 0, 0};                // 0x1111
const Place kFloorOnly{"lev:\nNNN\nNNN\n", 1, 1};    // 0x0001
const Place kLeftOnly{"lev:\nNN\nNN\nNN\n", 1, 0};   // 0x0010
const Place kCeilingOnly{"lev:\nNNN\nNNN\n", 0, 1};  // 0x0100
const Place kFloorAndLeft{"lev:\nNN\nNN\n", 1, 0};   // 0x0011
const Place kOpenRightOnly{"lev:\nNN\n", 0, 0};      // 0x0111
const Place kOpenLeftOnly{"lev:\nNN\n", 0, 1};       // 0x1101

// One parameterised case: the wall's type and settings, the cell, and the notation text its
// requests must produce.
struct RuleCase {
  const char* name;
  const char* wall;  // the wall line after "sprW walls"
  Place place;
  const char* expected;
  int times = 1;  // requests in a row
  // Passed both to Srand and to DrawNotation, so the expected draws follow the plan's sequence.
  uint32_t seed = 777;
  // Passed to SetUpgradeCellFlag before the requests; the cases use 1 for an upgrade cell.
  int upgradeFlag = 0;
};

// Lets gtest print a case by its name.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// x=11 y=22, the "M" mark, aux1 2, aux2 3 and S 5 unless a case says otherwise.
#define BASE "x=11 y=22 M aux1=2 aux2=3 "

class PieceRuleTest : public testing::TestWithParam<RuleCase> {};

// Builds a plan whose only wall uses sprite sprW, seeds the shared generator, makes the requests,
// then expands the notation with the same seed. The last check needs both sequences to stand at
// the same place afterwards.
TEST_P(PieceRuleTest, WritesItsLines) {
  const RuleCase& c = GetParam();
  LevelPlan plan;
  RecordingWorld world;
  // The world reports five frames for sprW and none for any other name.
  world.frames["sprW"] = 5;
  ReadPlan(plan, std::string(kTypes) + "walls:\nsprW walls " + c.wall + "\n", c.place.levelBin,
           &world);
  // Requests pick from group 0, the walls group.
  plan.SetCurrentGroup(0);
  plan.SetUpgradeCellFlag(c.upgradeFlag);
  // Seeds the generator that the plan draws from and that Rand reads below.
  plat::text::Srand(c.seed);
  std::string written;
  // Each request is made at the same cell with side code 0, and its lines are appended in order.
  for (int i = 0; i < c.times; ++i)
    written += level_tests::Emit(plan, c.place.row, c.place.column, 0);
  DrawNotation expected(c.seed);
  expected.Next();  // the pick among the single candidate
  EXPECT_EQ(written, expected.Expand(c.expected));
  EXPECT_EQ(plat::text::Rand(), expected.Next()) << "the rule drew a different count of numbers";
}

// Repeated requests each draw one number for the pick; the notation's {=_:B} stands for it.
#define PICK "{=_:B}"

// These types write one line that copies x, y, s, aux1 and aux2 into fields two, three, seven,
// eight and nine, with the frame in field five. The sixth field reads 1 in these cases, which
// carry BASE's M mark. t_end writes the same line as t_zero. t_anim without s writes 0 in field
// seven, and t_rand draws its frame with {M5}.
INSTANTIATE_TEST_SUITE_P(
    Decoration, PieceRuleTest,
    testing::Values(
        RuleCase{"Standard", "t_zero " BASE "s=5", kOpen, "t_zero,11,22,sprW,0,1,5,2,3\n"},
        RuleCase{"StandardForAnExitType", "t_end " BASE "s=5", kOpen,
                 "t_end,11,22,sprW,0,1,5,2,3\n"},
        RuleCase{"AnimWithItsMode", "t_anim " BASE "s=3", kOpen, "t_anim,11,22,sprW,0,1,3,2,3\n"},
        RuleCase{"AnimWithoutModeIsZero", "t_anim " BASE, kOpen, "t_anim,11,22,sprW,0,1,0,2,3\n"},
        RuleCase{"RandomFrame", "t_rand " BASE "s=5", kOpen, "t_rand,11,22,sprW,{M5},1,5,2,3\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Items count their own placements in field eight. Keys run 0, 1, 2, and the fourth request writes
// nothing but still draws its pick; monks and pilots run 0 to 4 and stop at the sixth request. The
// generator's first three requests each add two t_pradPoziom lines; the fourth writes only those
// two, with aux2 9 in field nine. A saver without s writes the map's minDiff value 3. On an
// upgrade cell a maker is placed at the first request with 20 in field seven, though s is still
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Mission, PieceRuleTest,
    testing::Values(
        RuleCase{"SaverGivesItsSValueInP5", "t_saver x=160 y=184 s=6", kOpen,
                 "t_saver,160,184,sprW,0,0,6,0,6\n"},
        RuleCase{"SaverWithComputedDifficulty",
                 "t_saver x=160 y=184",
                 {"lev:\nN\nminDiff:\n3\n", 0, 0},
                 "t_saver,160,184,sprW,0,0,3,0,9999\n"},
        RuleCase{"FourthKeyWritesNothing", "t_key x=160 y=120 s=5", kOpen,
                 "t_key,160,120,sprW,0,0,5,0,0\n" PICK "t_key,160,120,sprW,0,0,5,1,0\n" PICK
                 "t_key,160,120,sprW,0,0,5,2,0\n" PICK,
                 4},
        RuleCase{"SixthMonkWritesNothing", "t_mnich x=150 y=170 s=1", kOpen,
                 "t_mnich,150,170,sprW,0,0,1,0,1\n" PICK "t_mnich,150,170,sprW,0,0,1,1,1\n" PICK
                 "t_mnich,150,170,sprW,0,0,1,2,1\n" PICK "t_mnich,150,170,sprW,0,0,1,3,1\n" PICK
                 "t_mnich,150,170,sprW,0,0,1,4,1\n" PICK,
                 6},
        RuleCase{"SixthPilotWritesNothing", "t_pilot x=150 y=170 s=1", kOpen,
                 "t_pilot,150,170,sprW,0,0,1,0,3\n" PICK "t_pilot,150,170,sprW,0,0,1,1,3\n" PICK
                 "t_pilot,150,170,sprW,0,0,1,2,3\n" PICK "t_pilot,150,170,sprW,0,0,1,3,3\n" PICK
                 "t_pilot,150,170,sprW,0,0,1,4,3\n" PICK,
                 6},
        RuleCase{"GeneratorWithBarriersAndAFourthWithBarriersOnly",
                 "t_generator x=40 y=50 aux2=9 s=4", kOpen,
                 "t_generator,40,50,sprW,0,0,4,0,2\n"
                 "t_pradPoziom,20,55,sprW,0,0,4,1,2\n"
                 "t_pradPoziom,20,80,sprW,0,0,4,1,2\n" PICK "t_generator,40,50,sprW,0,0,4,1,2\n"
                 "t_pradPoziom,20,55,sprW,0,0,4,1,2\n"
                 "t_pradPoziom,20,80,sprW,0,0,4,1,2\n" PICK "t_generator,40,50,sprW,0,0,4,2,2\n"
                 "t_pradPoziom,20,55,sprW,0,0,4,1,2\n"
                 "t_pradPoziom,20,80,sprW,0,0,4,1,2\n" PICK
                 "t_pradPoziom,20,55,sprW,0,0,4,1,9\nt_pradPoziom,20,80,sprW,0,0,4,1,9\n",
                 4},
        RuleCase{"UpgradeAtADeadEndOpenToTheRight", "t_UpgradeMaker aux2=7", kOpenRightOnly,
                 "t_UpgradeMaker,{R60,30},{R60,120},sprW,0,0,10,{R1,5},{M3}\n"},
        RuleCase{"UpgradeAtADeadEndOpenToTheLeft", "t_UpgradeMaker aux2=7", kOpenLeftOnly,
                 "t_UpgradeMaker,{S280,30},{R60,120},sprW,0,1,10,{R1,5},{M3}\n"},
        // Seed 1 draws the pick, then the bits 1, 0, 0 and 0: four offers at counts 1..4, the
        // fourth with 4 < 4 + 0 false places the maker.
        RuleCase{"UpgradeOnTheFourthOffer", "t_UpgradeMaker aux2=7", kOpen,
                 "{=_:B}" PICK "{=_:B}" PICK "{=_:B}" PICK
                 "{=_:B}{=x:R60,220}{=y:R60,120}{=s:A3}{=m:B}{=c:R1,5}"
                 "t_UpgradeMaker,{x},{y},sprW,0,{m},{s},{c},7\n",
                 4, 1},
        // Seed 2: the fourth offer draws bit 1 (4 < 5, nothing); the fifth places it.
        RuleCase{"UpgradeOnTheFifthOffer", "t_UpgradeMaker aux2=7", kOpen,
                 "{=_:B}" PICK "{=_:B}" PICK "{=_:B}" PICK "{=_:B}" PICK
                 "{=_:B}{=x:R60,220}{=y:R60,120}{=s:A3}{=m:B}{=c:R1,5}"
                 "t_UpgradeMaker,{x},{y},sprW,0,{m},{s},{c},7\n",
                 5, 2},
        RuleCase{"UpgradeCellPlacesARichMakerAtOnce", "t_UpgradeMaker aux2=7", kOpen,
                 "{=_:B}{=x:R60,220}{=y:R60,120}{=s:A3}{=m:B}{=c:R1,5}"
                 "t_UpgradeMaker,{x},{y},sprW,0,{m},20,{c},7\n",
                 1, 777, 1},
        RuleCase{"UpgradeCellAtADeadEndTakesTheOrdinaryWay", "t_UpgradeMaker aux2=7",
                 kOpenRightOnly,
                 "{=_:B}{=x:R60,220}{=y:R60,120}{=s:A3}{=m:B}{=c:R1,5}"
                 "t_UpgradeMaker,{x},{y},sprW,0,{m},20,{c},7\n",
                 1, 777, 1}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Most guns write fixed coordinates with at most one drawn coordinate. For the spear-gun pair, a
// floor-only cell gives the floor pair. At s = 5 one {M5} draw then decides whether the diagonal
// pair follows; at s = 2 nothing is drawn. A left wall gives the corner pair, floor and left give
// both pairs, and an open cell the diagonal pair. The ceiling pair writes four lines under a
// ceiling at s = 1, two in a lone cell and none open at s = 0. Some lines change the type's letter
// case, as in t_dzialkoup.
INSTANTIATE_TEST_SUITE_P(
    Guns, PieceRuleTest,
    testing::Values(
        RuleCase{"SpitterPair", "t_dzialkoplujkadwa " BASE "s=5", kOpen,
                 "t_dzialkoplujka,{R67,80},-232,sprW,0,1,5,2,3\n"
                 "t_dzialkoplujka,{R174,80},-232,sprW,0,1,5,2,3\n"},
        RuleCase{"SpitterPairWithRepairer", "t_dzialkoplujkadwaA " BASE "s=5", kOpen,
                 "t_dzialkoplujka,{R67,80},-232,sprW,0,1,5,2,3\n"
                 "t_dzialkoplujka,{R174,80},-232,sprW,0,1,5,2,3\n"
                 "{=x:R60,220}{=m:B}"
                 "t_stateknaprawiaczA,{x},125,sprW,0,{m},5,2,3\n"},
        RuleCase{"WallSpitterPair", "t_dzialkoplujkaLEFTdwa " BASE "s=5", kOpen,
                 "t_dzialkoplujka,107,{R65,25},sprW,0,1,5,1,3\n"
                 "t_dzialkoplujka,214,{R128,28},sprW,0,1,5,1,3\n"},
        RuleCase{"WallSpitterPairWithRepairer", "t_dzialkoplujkaLEFTdwaA " BASE "s=5", kOpen,
                 "t_dzialkoplujka,107,{R65,25},sprW,0,1,5,1,3\n"
                 "t_dzialkoplujka,214,{R128,28},sprW,0,1,5,1,3\n"
                 "{=x:R60,220}{=m:B}"
                 "t_stateknaprawiaczA,{x},125,sprW,0,{m},5,1,3\n"},
        RuleCase{"Spitter", "t_dzialkoPlujka " BASE "s=5", kOpen,
                 "t_dzialkoPlujka,{R50,220},178,sprW,0,1,5,2,3\n"},
        RuleCase{"GunA", "t_dzialkoA " BASE "s=5", kOpen,
                 "t_dzialkoA,{R50,220},22,sprW,0,1,5,2,3\n"},
        RuleCase{"SpearGunsOnTheFloorAtLowDifficultyStop", "t_dzialkoDzidaDwa " BASE "s=2",
                 kFloorOnly,
                 "t_dzialkodzida,107,183,sprW,0,1,2,2,2\nt_dzialkodzida,214,183,sprW,0,1,2,2,2\n"},
        // Seed 3 draws 48 for the pick and 7196 (mod 5 = 1 < 3): the diagonal pair follows.
        RuleCase{"SpearGunsOnTheFloorThenAcross", "t_dzialkoDzidaDwa " BASE "s=5", kFloorOnly,
                 "t_dzialkodzida,107,183,sprW,0,1,5,2,2\n"
                 "t_dzialkodzida,214,183,sprW,0,1,5,2,2\n"
                 "{=_:M5}"
                 "t_dzialkodzida,107,65,sprW,0,0,5,2,1\n"
                 "t_dzialkodzida,214,130,sprW,0,1,5,2,1\n",
                 1, 3},
        // Seed 6 draws 58 for the pick and 6673 (mod 5 = 3): the floor pair stays alone.
        RuleCase{
            "SpearGunsOnTheFloorOnly", "t_dzialkoDzidaDwa " BASE "s=5", kFloorOnly,
            "t_dzialkodzida,107,183,sprW,0,1,5,2,2\nt_dzialkodzida,214,183,sprW,0,1,5,2,2\n{=_:M5}",
            1, 6},
        RuleCase{"SpearGunsInTheLeftCorner", "t_dzialkoDzidaDwa " BASE "s=5", kLeftOnly,
                 "t_dzialkodzida,107,65,sprW,0,1,5,2,0\nt_dzialkodzida,214,130,sprW,0,1,5,2,0\n"},
        RuleCase{"SpearGunsOnTheFloorAndInTheCorner", "t_dzialkoDzidaDwa " BASE "s=5",
                 kFloorAndLeft,
                 "t_dzialkodzida,107,183,sprW,0,1,5,2,2\n"
                 "t_dzialkodzida,214,183,sprW,0,1,5,2,2\n"
                 "t_dzialkodzida,107,65,sprW,0,1,5,2,0\n"
                 "t_dzialkodzida,214,130,sprW,0,1,5,2,0\n"},
        RuleCase{"SpearGunsAcrossAnOpenLocation", "t_dzialkoDzidaDwa " BASE "s=5", kOpen,
                 "t_dzialkodzida,107,65,sprW,0,0,5,2,1\nt_dzialkodzida,214,130,sprW,0,1,5,2,1\n"},
        RuleCase{
            "MachineGunPair", "t_karabindwa " BASE "s=5", kOpen,
            "t_dzialkokarabin,107,183,sprW,0,1,5,2,3\nt_dzialkokarabin,214,183,sprW,0,1,5,2,3\n"},
        RuleCase{"RailGun", "t_dzialkoPoziome " BASE "s=5", kOpen,
                 "t_dzialkoPoziome,270,160,sprW,0,1,5,2,3\n"},
        RuleCase{"TankGun", "t_dzialkoTank " BASE "s=5", kOpen,
                 "t_dzialkoTank,220,192,sprW,0,1,5,2,3\n"},
        RuleCase{"CeilingGunAnyCase", "t_dzialkoUp " BASE "s=5", kOpen,
                 "t_dzialkoUp,260,14,sprW,0,1,5,2,3\n"},
        RuleCase{"FloorGun", "t_dzialkoDown " BASE "s=5", kOpen,
                 "t_dzialkoDown,265,178,sprW,0,1,5,2,3\n"},
        RuleCase{"CeilingGunPairWithFloorGunsBelow", "t_dzialkoUpDwa " BASE "s=1", kCeilingOnly,
                 "t_dzialkoup,260,14,sprW,0,1,1,2,3\n"
                 "t_dzialkoup,60,14,sprW,0,1,1,2,3\n"
                 "t_dzialkoDown,275,190,sprW,0,0,1,2,3\n"
                 "t_dzialkoDown,45,190,sprW,0,1,1,2,3\n"},
        RuleCase{"CeilingGunPairInALoneLocation", "t_dzialkoUpDwa " BASE "s=5", kLone,
                 "t_dzialkoup,260,14,sprW,0,1,5,2,3\nt_dzialkoup,60,14,sprW,0,1,5,2,3\n"},
        RuleCase{"CeilingGunPairAtDifficultyZeroOpen", "t_dzialkoUpDwa " BASE "s=0", kOpen, ""},
        RuleCase{"LianaGunPairUnderACeiling", "t_dzialkoLianyUpDwa " BASE "s=5", kCeilingOnly,
                 "t_dzialkoLianyUp,240,14,sprW,0,1,5,2,3\nt_dzialkoLianyUp,80,14,sprW,0,1,5,2,3\n"},
        RuleCase{"LianaGunPairWithoutACeiling", "t_dzialkoLianyUpDwa " BASE "s=5", kOpen, ""},
        RuleCase{"BigSaw", "t_pilabiglewo " BASE "s=5", kOpen, "t_pilabig,0,100,sprW,0,1,5,1,3\n"},
        RuleCase{"BigSawWithSawShip", "t_pilabigistateklewo " BASE "s=5", kOpen,
                 "t_pilabig,0,100,sprW,0,1,5,1,3\nt_statekpila,208,{R65,85},sprW,0,1,5,1,3\n"},
        RuleCase{"HorizontalCurrent", "t_pradPoziom " BASE "s=5", kOpen,
                 "t_pradPoziom,11,22,sprW,0,1,5,1,3\n"},
        // Seed 1 draws 41 for the pick, then 18467 (bit 1); seed 3 draws 48, then 7196 (bit 0).
        RuleCase{"VerticalCurrentsBit1", "t_pradPionDwa " BASE "s=5", kOpen,
                 "{=_:B}t_pradPion,110,0,sprW,0,1,5,2,3\nt_pradPion,220,0,sprW,0,1,5,2,100\n", 1,
                 1},
        RuleCase{"VerticalCurrentsBit0", "t_pradPionDwa " BASE "s=5", kOpen,
                 "{=_:B}t_pradPion,110,0,sprW,0,1,5,2,100\nt_pradPion,220,0,sprW,0,1,5,2,0\n", 1,
                 3},
        RuleCase{"HorizontalCurrentPair", "t_pradPoziomDwa " BASE "s=5", kOpen,
                 "t_pradPoziom,20,65,sprW,0,1,5,1,3\nt_pradPoziom,20,130,sprW,0,{B},5,1,100\n"},
        RuleCase{"HorizontalCurrentTriple", "t_pradPoziomTrzy " BASE "s=5", kOpen,
                 "t_pradPoziom,20,40,sprW,0,1,5,1,3\n"
                 "t_pradPoziom,20,100,sprW,0,1,5,1,100\n"
                 "t_pradPoziom,20,160,sprW,0,1,5,1,0\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Several ships draw y, then x, then the m bit, but write x first, so their cases store draws
// under names. At s = 4 in a floor-only cell, the Ufo, barrel ship, saw ship and repairer pair add
// two machine-gun lines with 2 in field seven, sharing the last m bit; at s = 3 the Ufo adds none.
// Orbiting tops write 0,0 and step field eight by 180 or 120. The barrel ship in a left-only cell
// adds a saw ship at 160,140 at s = 3 but not at s = 4.
INSTANTIATE_TEST_SUITE_P(
    Ships, PieceRuleTest,
    testing::Values(
        RuleCase{"Ufo", "t_statekUfo " BASE "s=5", kOpen,
                 "{=y:R60,30}{=x:R60,220}{=m:B}t_statekUfo,{x},{y},sprW,0,{m},5,2,3\n"},
        RuleCase{"UfoWithFloorGuns", "t_statekUfo " BASE "s=4", kFloorOnly,
                 "{=y:R60,30}{=x:R60,220}{=m:B}"
                 "t_statekUfo,{x},{y},sprW,0,{m},4,2,3\n"
                 "t_dzialkokarabin,107,183,sprW,0,{m},2,2,3\n"
                 "t_dzialkokarabin,214,183,sprW,0,{m},2,2,3\n"},
        RuleCase{"UfoBelowDifficultyFour", "t_statekUfo " BASE "s=3", kFloorOnly,
                 "{=y:R60,30}{=x:R60,220}{=m:B}t_statekUfo,{x},{y},sprW,0,{m},3,2,3\n"},
        RuleCase{"OrbitingTopsA", "t_statekAbaczektrzy " BASE "s=5", kOpen,
                 "t_statekAbaczek,0,0,sprW,0,1,5,90,3\nt_statekAbaczek,0,0,sprW,0,1,5,270,0\n"},
        RuleCase{"OrbitingTops", "t_statekbaczektrzy " BASE "s=5", kOpen,
                 "t_statekbaczek,0,0,sprW,0,1,5,120,3\n"
                 "t_statekbaczek,0,0,sprW,0,1,5,240,1\n"
                 "t_statekbaczek,0,0,sprW,0,1,5,360,0\n"},
        RuleCase{"RepairerPairA", "t_statekNaprawiaczADwa " BASE "s=5", kOpen,
                 "{=x1:R60,220}{=m1:B}"
                 "t_statekNaprawiaczA,{x1},70,sprW,0,{m1},5,2,3\n"
                 "{=x2:R60,220}{=m2:B}"
                 "t_stateknaprawiaczA,{x2},125,sprW,0,{m2},5,2,3\n"},
        RuleCase{"RepairerPairWithFloorGuns", "t_statekNaprawiaczDwa " BASE "s=4", kFloorOnly,
                 "{=x1:R60,220}{=m1:B}"
                 "t_statekNaprawiacz,{x1},70,sprW,0,{m1},4,2,3\n"
                 "{=x2:R60,220}{=m2:B}"
                 "t_stateknaprawiacz,{x2},125,sprW,0,{m2},4,2,3\n"
                 "t_dzialkoKarabin,107,183,sprW,0,{m2},2,2,3\n"
                 "t_dzialkoKarabin,214,183,sprW,0,{m2},2,2,3\n"},
        RuleCase{"SpikeShipPair", "t_StatekKolecDwa " BASE "s=5", kOpen,
                 "t_statekKolec,{R90,160},75,sprW,0,{B},5,2,3\n"
                 "t_statekKolec,{R90,160},125,sprW,0,{B},5,2,3\n"},
        RuleCase{"DrillCopterPair", "t_StatekWiertoletDwa " BASE "s=5", kOpen,
                 "t_statekWiertolet,{R90,160},75,sprW,0,{B},5,2,3\n"
                 "t_statekWiertolet,{R90,160},125,sprW,0,{B},5,2,3\n"},
        RuleCase{"DrillCopterTriple", "t_StatekWiertoletTrzy " BASE "s=5", kOpen,
                 "t_statekWiertolet,{R90,160},60,sprW,0,{B},5,2,3\n"
                 "t_statekWiertolet,{R90,160},110,sprW,0,{B},5,2,3\n"
                 "t_statekWiertolet,{R90,160},160,sprW,0,{B},5,2,3\n"},
        RuleCase{"FlyKeepsItsTypesSpelling", "t_StatekMucha " BASE "s=5", kOpen,
                 "{=y:R50,100}{=x:R60,220}{=m:B}t_StatekMucha,{x},{y},sprW,0,{m},5,2,3\n"},
        RuleCase{"TwoFlies", "t_dwieMuchy " BASE "s=5", kOpen,
                 "{=y:R50,40}{=x:R90,160}{=m:B}"
                 "t_statekMucha,{x},{y},sprW,0,{m},5,2,3\n"
                 "{=x2:R90,160}{=y2:R115,30}{=m2:B}"
                 "t_statekMucha,{x2},{y2},sprW,0,{m2},5,2,3\n"},
        RuleCase{"ThreeFlies", "t_trzyMuchy " BASE "s=5", kOpen,
                 "{=y:R30,40}{=x:R90,160}{=m:B}"
                 "t_statekMucha,{x},{y},sprW,0,{m},5,2,3\n"
                 "t_statekMucha,{R90,160},110,sprW,0,{B},5,2,3\n"
                 "{=y3:R140,40}{=x3:R90,160}{=m3:B}"
                 "t_statekMucha,{x3},{y3},sprW,0,{m3},5,2,3\n"},
        RuleCase{"Ball", "t_statekKula " BASE "s=5", kOpen,
                 "{=y:R50,100}t_statekKula,160,{y},sprW,0,{B},5,2,3\n"},
        RuleCase{"Stinker", "t_stateksmierdziel " BASE "s=5", kOpen,
                 "{=y:R60,10}{=x:R60,170}{=m:B}t_stateksmierdziel,{x},{y},sprW,0,{m},5,2,3\n"},
        RuleCase{"BarrelShipWithFloorGuns", "t_stateklufa " BASE "s=4", kFloorOnly,
                 "{=y:R50,100}{=x:R60,220}{=m:B}"
                 "t_stateklufa,{x},{y},sprW,0,{m},4,2,3\n"
                 "t_dzialkokarabin,107,183,sprW,0,{m},2,2,3\n"
                 "t_dzialkokarabin,214,183,sprW,0,{m},2,2,3\n"},
        RuleCase{"BarrelShipAloneInAHardLeftEnd", "t_stateklufa " BASE "s=4", kLeftOnly,
                 "{=y:R50,100}{=x:R60,220}{=m:B}t_stateklufa,{x},{y},sprW,0,{m},4,2,3\n"},
        RuleCase{"BarrelShipWithASawShip", "t_stateklufa " BASE "s=3", kLeftOnly,
                 "{=y:R50,100}{=x:R60,220}{=m:B}"
                 "t_stateklufa,{x},{y},sprW,0,{m},3,2,3\n"
                 "t_statekpila,160,140,sprW,0,{B},3,1,3\n"},
        RuleCase{"SawShip", "t_statekpila " BASE "s=5", kOpen,
                 "{=y:R50,100}{=x:R60,220}{=m:B}t_statekpila,{x},{y},sprW,0,{m},5,2,3\n"},
        RuleCase{"SawShipWithFloorGuns", "t_statekpila " BASE "s=4", kFloorOnly,
                 "{=y:R50,100}{=x:R60,220}{=m:B}"
                 "t_statekpila,{x},{y},sprW,0,{m},4,2,3\n"
                 "t_dzialkoKarabin,107,183,sprW,0,{m},2,2,3\n"
                 "t_dzialkoKarabin,214,183,sprW,0,{m},2,2,3\n"},
        RuleCase{"SawShipPairWithFloorGuns", "t_statekpiladwa " BASE "s=6", kFloorOnly,
                 "t_statekpila,{R60,220},65,sprW,0,{B},6,2,3\n"
                 "{=m:B}"
                 "t_statekPila,160,140,sprW,0,{m},6,1,3\n"
                 "t_dzialkoKarabin,107,183,sprW,0,{m},2,1,3\n"
                 "t_dzialkoKarabin,214,183,sprW,0,{m},2,1,3\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Barriers write fixed groups of lines with few draws. The drill barrier draws one x for its
// second pair, and the stone head draws one y. From s = 3, the spear and the spear pair move a
// line and set its field eight to 1. The liana wall draws one x and stacks six lines from y 210
// down to 0 in steps of 42. The mushroom writes six identical lines without drawing.
INSTANTIATE_TEST_SUITE_P(
    Barriers, PieceRuleTest,
    testing::Values(
        RuleCase{"RockBarrier", "t_ZaporaSkala " BASE "s=5", kOpen,
                 "t_ZaporaSkala,105,135,sprW,0,1,5,2,3\n"
                 "t_ZaporaSkala,157,97,sprW,0,1,5,2,3\n"
                 "t_ZaporaSkala,210,135,sprW,0,1,5,0,3\n"},
        RuleCase{"DrillBarrier", "t_ZaporaSwider " BASE "s=5", kOpen,
                 "t_ZaporaSwider,105,212,sprW,0,1,5,2,3\n"
                 "t_ZaporaSwider,105,-17,sprW,0,1,5,1,3\n"
                 "{=x:R180,60}"
                 "t_ZaporaSwider,{x},212,sprW,0,1,5,0,3\n"
                 "t_ZaporaSwider,{x},-17,sprW,0,1,5,1,3\n"},
        RuleCase{
            "StoneHead", "t_ZaporaGlowa " BASE "s=5", kOpen,
            "t_ZaporaGlowa,105,212,sprW,0,1,5,2,3\nt_ZaporaGlowa,210,{S212,45},sprW,0,1,5,2,3\n"},
        RuleCase{"SpearAtLowDifficulty", "t_ZaporaOszczep " BASE "s=2", kOpen,
                 "t_ZaporaOszczep,{R110,100},209,sprW,0,1,2,2,3\n"},
        RuleCase{"SpearFromDifficultyThree", "t_ZaporaOszczep " BASE "s=3", kOpen,
                 "t_ZaporaOszczep,{R110,100},225,sprW,0,1,3,1,3\n"},
        RuleCase{"SpearPairAtLowDifficulty", "t_ZaporaOszczepDwa " BASE "s=2", kOpen,
                 "t_ZaporaOszczep,{R70,50},229,sprW,0,1,2,2,3\n"
                 "t_ZaporaOszczep,{R175,50},211,sprW,0,1,2,2,3\n"},
        RuleCase{"SpearPairFromDifficultyThree", "t_ZaporaOszczepDwa " BASE "s=3", kOpen,
                 "t_ZaporaOszczep,{R70,50},229,sprW,0,1,3,2,3\n"
                 "t_ZaporaOszczep,{R175,50},229,sprW,0,1,3,1,3\n"},
        RuleCase{"LianaWall", "t_scianaLiana " BASE "s=5", kOpen,
                 "{=x:R95,130}"
                 "t_scianaLiana,{x},210,sprW,0,1,5,2,3\n"
                 "t_scianaLiana,{x},168,sprW,0,1,5,2,3\n"
                 "t_scianaLiana,{x},126,sprW,0,1,5,2,3\n"
                 "t_scianaLiana,{x},84,sprW,0,1,5,2,3\n"
                 "t_scianaLiana,{x},42,sprW,0,1,5,2,3\n"
                 "t_scianaLiana,{x},0,sprW,0,1,5,2,3\n"},
        RuleCase{"SixMushrooms", "t_grzyb " BASE "s=5", kOpen,
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"
                 "t_grzyb,11,22,sprW,0,1,5,2,3\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Two requests on the same wall leave a saver's emittedCount at 1, while a key's reaches 2.
TEST(PieceRules, ASaverEndsAtOneAndAKeyCountsOnAcrossRequests) {
  for (auto [type, count] : {std::pair{"t_saver", 1}, std::pair{"t_key", 2}}) {
    LevelPlan plan;
    ReadPlan(plan, std::string(kTypes) + "walls:\nw walls " + type + "\n", kOpen.levelBin);
    plan.SetCurrentGroup(0);
    level_tests::Emit(plan, 1, 1, 0);
    level_tests::Emit(plan, 1, 1, 0);
    EXPECT_EQ(plan.Wall(0).emittedCount, count) << type;
  }
}

// On an upgrade cell the placed maker clears the flag and leaves the wall's emittedCount at 0.
TEST(PieceRules, UpgradeCellFlagIsConsumedByTheMakerItPlaces) {
  LevelPlan plan;
  ReadPlan(plan, std::string(kTypes) + "walls:\nmaker walls t_UpgradeMaker\n", kOpen.levelBin);
  plan.SetCurrentGroup(0);
  plan.SetUpgradeCellFlag(1);
  level_tests::Emit(plan, 1, 1, 0);
  EXPECT_EQ(plan.UpgradeCellFlag(), 0);
  EXPECT_EQ(plan.Wall(0).emittedCount, 0);
}

// With t_pradPoziom listed first, at index 0, the generator writes only its own line.
TEST(PieceRules, GeneratorWritesNoBarriersWhenTheirTypeIsTheFirstType) {
  LevelPlan plan;
  ReadPlan(plan,
           "TYPE_PRIMITIVE:\nt_pradPoziom\nt_generator\nTYPE_MAIN:\nwalls\nwalls:\ng t_generator "
           "x=1 y=2 s=3\n",
           kOpen.levelBin);
  plan.SetCurrentGroup(0);
  EXPECT_EQ(level_tests::Emit(plan, 1, 1, 0), "t_generator,1,2,g,0,0,3,0,2\n");
}

// With t_pradPoziom absent from the list, the barrier lines are still written under that name.
TEST(PieceRules, GeneratorWritesBarriersEvenWhenTheirTypeIsMissing) {
  LevelPlan plan;
  ReadPlan(plan,
           "TYPE_PRIMITIVE:\nt_zero\nt_generator\nTYPE_MAIN:\nwalls\nwalls:\ng t_generator x=1 y=2 "
           "s=3\n",
           kOpen.levelBin);
  plan.SetCurrentGroup(0);
  EXPECT_EQ(level_tests::Emit(plan, 1, 1, 0),
            "t_generator,1,2,g,0,0,3,0,2\nt_pradPoziom,20,55,g,0,0,3,1,2\nt_pradPoziom,20,80,g,0,0,"
            "3,1,2\n");
}

// Three t_rand requests leave usageCount at 0 for a four-frame sprite, and at 3, one per request,
// for a one-frame sprite.
TEST(PieceRules, RandomFrameCountsAsUsedOnlyForAOneFrameSprite) {
  for (auto [frames, usage] : {std::pair{4, 0.0f}, std::pair{1, 3.0f}}) {
    LevelPlan plan;
    RecordingWorld world;
    world.frames["w"] = frames;
    ReadPlan(plan, std::string(kTypes) + "walls:\nw walls t_rand\n", kOpen.levelBin, &world);
    plan.SetCurrentGroup(0);
    for (int i = 0; i < 3; ++i) level_tests::Emit(plan, 1, 1, 0);
    EXPECT_FLOAT_EQ(plan.Wall(0).usageCount, usage) << frames << " frames";
  }
}

// The plan has no world, so the sprite's frame count is unknown. Both requests write frame 0, and
// the warning naming the sprite is shown once, not per request.
TEST(PieceRules, RandomFrameOfAnUnknownSpriteIsFrameZeroWithOneWarning) {
  size_t before = level_tests::BoxCount();
  LevelPlan plan;
  ReadPlan(plan, std::string(kTypes) + "walls:\nmystery walls t_rand x=1 y=2 s=0\n",
           kOpen.levelBin);
  plan.SetCurrentGroup(0);
  EXPECT_EQ(level_tests::Emit(plan, 1, 1, 0), "t_rand,1,2,mystery,0,0,0,0,0\n");
  EXPECT_EQ(level_tests::Emit(plan, 1, 1, 0), "t_rand,1,2,mystery,0,0,0,0,0\n");
  std::vector<std::string> warnings = level_tests::WarningsSince(before);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("mystery"), std::string::npos);
}

// With no TYPE_PRIMITIVE section the line's first word becomes the sprite and the type field is
// written empty; fields six, eight and nine read 0.
TEST(PieceRules, AWallWithoutTypeListsWritesAnEmptyTypeName) {
  LevelPlan plan;
  ReadPlan(plan, "TYPE_MAIN:\nwalls\nwalls:\nw x=1 y=2 s=3\n", kOpen.levelBin);
  plan.SetCurrentGroup(0);
  EXPECT_EQ(level_tests::Emit(plan, 1, 1, 0), ",1,2,w,0,0,3,0,0\n");
}

}  // namespace

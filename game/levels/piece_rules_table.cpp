/*
 * Maps a type name from the definition files to the function that places its pieces. The names and
 * rules sit in one fixed table that is searched front to back with a case-blind comparison, so the
 * letter case of an entry does not matter and an unknown name yields no rule.
 */
#include <iterator>

#include "levels/piece_rules.h"
#include "talvek/plat/text.h"

namespace {

// One table row, pairing a type name with its placing rule.
struct NamedRule {
  const char* type;
  PieceRule rule;
};

using namespace piece_rules;

// Type names as the definition files write them; they are compared without regard to case.
constexpr NamedRule kRules[] = {
    {"t_anim", Anim},
    {"t_saver", Saver},
    {"t_rand", RandomFrame},
    {"t_key", Key},
    {"t_mnich", Monk},
    {"t_pilot", Pilot},
    {"t_generator", Generator},
    {"t_UpgradeMaker", UpgradeMaker},
    {"t_dzialkoplujkadwa", SpitterPair},
    {"t_dzialkoplujkadwaA", SpitterPairWithRepairer},
    {"t_dzialkoplujkaLEFTdwa", WallSpitterPair},
    {"t_dzialkoplujkaLEFTdwaA", WallSpitterPairWithRepairer},
    {"t_dzialkoPlujka", Spitter},
    {"t_statekUfo", Ufo},
    {"t_statekAbaczektrzy", OrbitingTopsA},
    {"t_statekbaczektrzy", OrbitingTops},
    {"t_dzialkoA", GunA},
    {"t_statekNaprawiaczADwa", RepairerPairA},
    {"t_statekNaprawiaczDwa", RepairerPair},
    {"t_dzialkoDzidaDwa", SpearGunPair},
    {"t_ZaporaSkala", RockBarrier},
    {"t_ZaporaSwider", DrillBarrier},
    {"t_ZaporaGlowa", StoneHead},
    {"t_ZaporaOszczep", Spear},
    {"t_ZaporaOszczepDwa", SpearPair},
    {"t_StatekKolecDwa", SpikeShipPair},
    {"t_StatekWiertoletDwa", DrillCopterPair},
    {"t_StatekWiertoletTrzy", DrillCopterTriple},
    {"t_statekMucha", Fly},
    {"t_dwieMuchy", TwoFlies},
    {"t_trzyMuchy", ThreeFlies},
    {"t_statekKula", Ball},
    {"t_stateksmierdziel", Stinker},
    {"t_stateklufa", BarrelShip},
    {"t_statekpila", SawShip},
    {"t_statekpiladwa", SawShipPair},
    {"t_karabindwa", MachineGunPair},
    {"t_dzialkoPoziome", RailGun},
    {"t_dzialkoTank", TankGun},
    {"t_dzialkoup", CeilingGun},
    {"t_dzialkoDown", FloorGun},
    {"t_dzialkoUpDwa", CeilingGunPair},
    {"t_dzialkoLianyUpDwa", LianaGunPair},
    {"t_scianaLiana", LianaWall},
    {"t_grzyb", Mushrooms},
    {"t_pilabiglewo", BigSawLeft},
    {"t_pilabigistateklewo", BigSawLeftWithSawShip},
    {"t_pradPoziom", HorizontalCurrent},
    {"t_pradPionDwa", VerticalCurrentPair},
    {"t_pradPoziomDwa", HorizontalCurrentPair},
    {"t_pradPoziomTrzy", HorizontalCurrentTriple},
};

}  // namespace

// Returns the rule of the first row whose name equals the type when case is ignored, so "T_KEY"
// gives Key. A name with no row gives nullptr, which the caller must check before calling.
PieceRule FindPieceRule(std::string_view type) {
  for (const NamedRule& named : kRules)
    if (plat::text::CompareNoCase(type, named.type) == 0) return named.rule;
  return nullptr;
}

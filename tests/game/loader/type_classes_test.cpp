// The game's type-to-class table: every behaviour class the game has that a level line can make
// is reached from the types that name it, and every class the table names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "levels/level_plan.h"
#include "loader/game_hooks.h"
#include "loader/type_classes.h"
#include "murrel/text.h"
#include "shell/front_end.h"
#include "world/behaviour_classes.h"
#include "world/world_hooks.h"

namespace {

// One expected row: a level type and the placements its row should hold, in order. Only the first
// entry decides whether the row has to exist.
struct TypeClass {
  const char* type;
  // The test also requires every placement's x offset to be zero.
  std::vector<std::pair<const char*, int>> classes;  // class tag and its y offset
};

// The game's rules for every type a level line may name, with the classes they make.
const TypeClass kRules[] = {
    {"t_anim", {{"OCAnim", 0}}},
    {"t_statekNadlatywacz", {{"OCNadlatywaczMaker", 0}}},
    {"t_statekNadlatywacz2", {{"OCNadlatywaczMaker", 0}}},
    {"t_wulkan", {{"OCWulkan", 0}}},
    {"t_statekAbaczek", {{"OOCStatekBaczek", 0}}},
    {"t_statekNaprawiaczA", {{"OOCStatekNaprawiacz", 0}}},
    {"t_dzialkoA", {{"OOCDzialko", 0}, {"OOCStatekUfo", -80}}},
    {"t_statekUfo", {{"OOCStatekUfo", -20}, {"OOCStatekUfo", 50}}},
    {"t_zaporaSkala", {{"OPCZaporaSkala", 0}}},
    {"t_zaporaGlowa", {{"OPCZaporaGlowa", 0}}},
    {"t_DzialkoDzida", {{"OPCDzialkoKarabin", 0}}},
    {"t_zaporaSwider", {{"OPCZaporaSwider", 0}}},
    {"t_asteroid", {{"OPCStatekAsteroid", 0}}},
    {"t_statekKolec", {{"OPCStatekKolec", 0}}},
    {"t_statekWiertolet", {{"OPCStatekWiertolet", 0}}},
    {"t_StatekMucha", {{"OJCStatekOsa", 0}}},
    {"t_StatekKula", {{"OJCStatekKula", 0}}},
    {"t_dzialkoLianyUp", {{"OJCDzialkoLianyUp", 0}}},
    {"t_dzialkoUp", {{"OJCDzialkoUp", 0}}},
    {"t_dzialkoDown", {{"OJCDzialkoDown", 0}}},
    {"t_dzialkoPlujka", {{"OJCDzialkoPlujka", 0}}},
    {"t_zaporaOszczep", {{"OJCZaporaOszczep", 0}}},
    {"t_scianaLiana", {{"OJCLiana", 0}}},
    {"t_grzyb", {{"OJCGrzyb", 0}}},
    {"t_boss", {{"OFCBoss", 0}}},
    {"t_pradPion", {{"OFCPrad", 0}}},
    {"t_pradPoziom", {{"OFCPrad", 0}}},
    {"t_stateknaprawiacz", {{"OFCStatekNaprawiacz", 0}}},
    {"t_statekpila", {{"OFCStatekPila", 0}}},
    {"t_statekbaczek", {{"OFCStatekBaczek", 0}}},
    {"t_stateksmierdziel", {{"OFCStatekSmierdziel", 0}}},
    {"t_stateklufa", {{"OFCStatekLufa", 0}}},
    {"t_dzialkopoziome", {{"OFCDzialkoPoziome", 0}}},
    {"t_dzialkoTank", {{"OFCDzialko", 0}}},
    {"t_dzialkoKarabin", {{"OFCDzialkoKarabin", 0}}},
    {"t_pilabig", {{"OFCPilaBig", 0}}},
    {"t_end", {{"OCEnd", 0}}},
    {"t_key", {{"OCKey", 0}}},
    {"t_mnich", {{"OCKey", 0}}},
    {"t_pilot", {{"OCKey", 0}}},
    {"t_generator", {{"OCKey", 0}}},
    {"t_brama", {{"OCBrama", 0}}},
    {"t_mnichBrama", {{"OCBrama", 0}}},
    {"t_upgradeMaker", {{"OCUpgradeMaker", 0}}},
    {"t_saver", {{"OCSaver", 0}}},
};

// Classes only ever made by running objects, never by a level line.
const char* const kRunTimeClasses[] = {
    "OCWybuch", "OCWybuchBomb", "OCEffWybuch", "OCOdlamek", "OCKurtyna", "OCGlut", "OCBanner",
    "OCUpgrade", "OCUpgradeOtoczka", "OCFriend", "OCPocisk", "OCPociskRakieta", "OCPociskFriend",
    "OPCStatekAsteroid2", "OCStatekNadlatywacz", "OCPlayerShip"};

// The fixture builds a LevelPlan whose primitive types are t_zero and t_rand, followed by every
// kRules type in table order. The tests take each type's index from this plan. TearDown resets the
// world and front-end hooks and clears the registered behaviour classes, so no test sees another's
// registrations.
class TypeClasses : public testing::Test {
 protected:
  void SetUp() override {
    InstallGameHooks();
    // A level that names every type, in capitals, so each row is found by the type's index.
    std::string types = "TYPE_PRIMITIVE:\nt_zero\nt_rand\n";
    // The rule types come after the two plain pictures, one per line. This puts t_zero and t_rand
    // ahead of every rule type.
    for (const TypeClass& rule : kRules) types += std::string(rule.type) + "\n";
    std::string upper = types;
    // Each char is cast to unsigned char before std::toupper, because passing a negative char
    // value is undefined. The header line is upper-cased along with the names.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Text typesText, levelBin;
    typesText.load_from_memory(upper, "types");
    // A minimal level binary under the same level name, "lev", that ReadDefinitionTexts is given.
    levelBin.load_from_memory("lev:\nN\n", "level_bin");
    plan.ReadDefinitionTexts("lev", nullptr, typesText, levelBin);
  }
  // Both global hook structs go back to default-constructed values, and the class registry is
  // emptied.
  void TearDown() override {
    worldHooks = WorldHooks{};
    frontEndHooks = FrontEndHooks{};
    ClearBehaviourClasses();
  }
  LevelPlan plan;
};

// For each rule, existence is judged by its first class only: if that class is not registered, the
// table must have no row for the type; otherwise the row's leading placements must match the
// rule's tags and y offsets, with an x offset of zero. For example, once OOCDzialko exists,
// t_dzialkoA's row must also carry OOCStatekUfo at y -80.
TEST_F(TypeClasses, EveryExistingClassIsReachedFromItsTypes) {
  LevelTypeClasses table(GameTypeClasses(), plan);
  int reachable = 0;
  for (const TypeClass& rule : kRules) {
    bool exists = IsBehaviourClass(rule.classes[0].first);
    // Any type listed in kRules has an index in the plan, because SetUp wrote every rule type into
    // the types text.
    const TypeClassRow* row = table.RowOf(plan.PrimitiveTypeIndex(rule.type));
    if (!exists) {
      EXPECT_EQ(row, nullptr) << rule.type << ": a row for a class that is not there yet";
      continue;
    }
    ++reachable;
    ASSERT_NE(row, nullptr) << rule.type << " does not reach " << rule.classes[0].first;
    for (size_t i = 0; i < rule.classes.size(); ++i) {
      EXPECT_STREQ(row->objects[i].classTag, rule.classes[i].first) << rule.type;
      EXPECT_EQ(row->objects[i].dy, rule.classes[i].second) << rule.type;
      EXPECT_EQ(row->objects[i].dx, 0) << rule.type;
    }
    // Only t_anim's row may count as scenery. Every other reachable row must not.
    EXPECT_FALSE(row->IsScenery() && rule.type != std::string("t_anim")) << rule.type;
  }
  // The ten are t_anim, t_end, t_key, t_mnich, t_pilot, t_generator, t_brama, t_mnichBrama,
  // t_upgradeMaker and t_saver.
  EXPECT_GE(reachable, 10) << "the animation, the mission objects and the upgrade maker";
}

// Walks every placement in the whole game table, skipping those whose class tag is null. Each tag
// that is present must be a registered class. No class from kRunTimeClasses may appear anywhere in
// the table.
TEST_F(TypeClasses, EveryClassOfTheTableExistsAndEveryOtherClassIsMadeAtRunTime) {
  std::vector<std::string> tabled;
  for (const TypeClassRow& row : GameTypeClasses())
    for (const ClassPlacement& placement : row.objects)
      if (placement.classTag != nullptr) {
        EXPECT_TRUE(IsBehaviourClass(placement.classTag)) << placement.classTag;
        tabled.push_back(placement.classTag);
      }
  // Duplicates in `tabled` do no harm, because each run-time tag only has to be absent from it.
  for (const char* tag : kRunTimeClasses) EXPECT_TRUE(std::find(tabled.begin(), tabled.end(), tag) == tabled.end()) << tag;
}

// t_zero and t_rand, the two types read before the rule types, must have rows that are both plain
// and scenery.
TEST_F(TypeClasses, ThePlainPicturesAreSceneryOnEveryPlane) {
  LevelTypeClasses table(GameTypeClasses(), plan);
  for (const char* type : {"t_zero", "t_rand"}) {
    const TypeClassRow* row = table.RowOf(plan.PrimitiveTypeIndex(type));
    ASSERT_NE(row, nullptr) << type;
    EXPECT_TRUE(row->IsPlain() && row->IsScenery()) << type;
  }
  // Indexes just outside the plan's range, -1 and one past the last primitive, must give null
  // rather than a row.
  EXPECT_EQ(table.RowOf(-1), nullptr);
  EXPECT_EQ(table.RowOf(plan.LastPrimitiveIndex() + 1), nullptr);
}

}  // namespace

/*
 * The game's type table is built once, and each level resolves it into a lookup by type index.
 * AllRows joins the mission-object rows with the rows of every enemy family. LevelTypeClasses
 * sizes its vector to the plan's type list and points each index at the row naming that type, and
 * RowOf answers from that vector.
 */
#include "loader/type_classes.h"

#include "enemies/enemy_families.h"
#include "levels/level_plan.h"
#include "loader/oc_anim.h"

namespace {

// Type names                                      objects made (class, dx, dy)      flags
const TypeClassRow kGameRows[] = {
    {{"t_zero", "t_rand"},                         {},                               kTypeScenery},
    {{"t_anim"},                                   {{kAnimClassTag, 0, 0}},          kTypeScenery},
    {{"t_end"},                                    {{"OCEnd", 0, 0}},                0},
    {{"t_key", "t_mnich", "t_pilot", "t_generator"}, {{"OCKey", 0, 0}},              0},
    {{"t_brama", "t_mnichBrama"},                  {{"OCBrama", 0, 0}},              0},
    {{"t_upgradeMaker"},                           {{"OCUpgradeMaker", 0, 0}},       0},
    {{"t_saver"},                                  {{"OCSaver", 0, 0}},              0},
};

std::vector<TypeClassRow> AllRows() {
  std::vector<TypeClassRow> rows(std::begin(kGameRows), std::end(kGameRows));
  for (auto family : {GunTypeRows(), ShipTypeRows(), WaveTypeRows(), HazardTypeRows(), BossTypeRows()})
    rows.insert(rows.end(), family.begin(), family.end());
  return rows;
}

}  // namespace

// The mission objects' rows, then every enemy family's.
std::span<const TypeClassRow> GameTypeClasses() {
  // Built on the first call; the static vector keeps the returned span valid for the rest of the
  // program.
  static const std::vector<TypeClassRow> rows = AllRows();
  return rows;
}

LevelTypeClasses::LevelTypeClasses(std::span<const TypeClassRow> rows, const LevelPlan& plan)
    : rowByType_(static_cast<size_t>(plan.LastPrimitiveIndex() + 1), nullptr) {
  // Earlier rows win when two name the same type.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    for (const char* name : row->types) {
      // Rows with fewer than kRowTypeNames names leave the remaining entries null.
      if (name == nullptr) continue;
      // Names missing from this level's type list give a negative index and are skipped.
      int index = plan.PrimitiveTypeIndex(name);
      if (index >= 0) rowByType_[static_cast<size_t>(index)] = &*row;
    }
}

const TypeClassRow* LevelTypeClasses::RowOf(int typeIndex) const {
  // An index outside the vector gives null instead of reading past it.
  if (typeIndex < 0 || typeIndex >= static_cast<int>(rowByType_.size())) return nullptr;
  return rowByType_[static_cast<size_t>(typeIndex)];
}

// Made-up level files: the input is a "level_bin" text and a level file separated by the first
// zero byte; the types are fixed and include the scenery, a class-less type and a pair row. The
// loader must make one location per filled map cell, keep every plane list whole, never touch
// the player's slot and stay inside each location's records.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/oc_anim.h"
#include "murrel/text.h"
#include "world/game_world.h"

namespace {

constexpr char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_rand\nt_anim\nt_wulkan\nt_statekUfo\nt_saver\n"
    "TYPE_MAIN:\nback_plane\n";

const TypeClassRow kRows[] = {
    {{"t_zero", "t_rand"}, {}, kTypeScenery},
    {{"t_anim"}, {{kAnimClassTag, 0, 0}}, kTypeScenery},
    {{"t_statekUfo"}, {{kAnimClassTag, 0, -20}, {kAnimClassTag, 0, 50}}, 0},
};

// Walks a plane from its head: exactly lastPos + 1 records in use, the last one ending the list.
bool PlaneIsWhole(const Location& location, int plane) {
  int index = location.head[plane];
  for (int n = 0; n <= location.lastPos[plane]; ++n) {
    if (index < 0 || index >= kObjCount || !location.objs[index].InUse()) return false;
    int next = location.objs[index].next;
    if (n == location.lastPos[plane] && next != -1) return false;
    index = next;
  }
  return location.lastPos[plane] >= 0 || location.head[plane] == -1;
}

void Check(const LevelPlan& plan) {
  for (int row = 0; row < kGridSize; ++row)
    for (int column = 0; column < kGridSize; ++column) {
      const Location* location = theWorld->At(row, column);
      bool filled = row < kWrittenRows && plan.IsFilled(row, column);
      if ((location != nullptr) != filled) std::abort();
      if (location == nullptr) continue;
      if (location->row != row || location->column != column) std::abort();
      if (location->aobjs[0] != nullptr) std::abort();
      for (int plane = 0; plane < kPlaneCount; ++plane)
        if (!PlaneIsWhole(*location, plane) || (plane > 2 && location->lastPos[plane] != -1)) std::abort();
      for (int slot = 1; slot < kObjCount; ++slot) {
        const AObj* behaviour = location->aobjs[slot];
        if (behaviour == nullptr) continue;
        if (behaviour->obj < location->objs || behaviour->obj >= location->objs + kObjCount) std::abort();
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string_view levelBin = input.substr(0, split);
  std::string_view level = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  Text typesText, levelBinText, levelText;
  typesText.load_from_memory(kTypes, "types");
  levelBinText.load_from_memory(levelBin, "level_bin");
  levelText.load_from_memory(level, "level");
  LevelPlan plan;
  plan.ReadDefinitionTexts("fuzz", nullptr, typesText, levelBinText);
  // One world for the run; each input's locations go at the end of the input.
  static GameWorld* world = NewGameWorld();
  theWorld = world;
  RegisterAnimClass();
  LoadLevelText(plan, levelText, kRows, "fuzz/level");
  Check(plan);
  world->Clear(kClearLevel);
  return 0;
}

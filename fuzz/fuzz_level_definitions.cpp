// Made-up level definitions: the input is a "types" text and a "level_bin" text separated by the
// first zero byte. Reading them and writing the whole level must stay inside every table and
// write one area per filled map position of the rows a level file covers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/level_output.h"
#include "levels/level_plan.h"
#include "levels/level_world.h"
#include "murrel/text.h"
#include "talvek/plat/text.h"

namespace {

class FuzzWorld : public LevelWorld {
 public:
  void SetStartCell(int, int) override {}
  void SetCurrentCell(int, int) override {}
  // Some sprites are unknown (0), the others have one to three frames.
  int SpriteFrameCount(const char* spriteName) override {
    return static_cast<int>(std::string_view(spriteName).size() % 4);
  }
};

size_t CountOf(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

size_t FilledPositions(const LevelPlan& plan) {
  size_t filled = 0;
  for (int row = 0; row < kWrittenRows; ++row)
    for (int column = 0; column < static_cast<int>(plan.MapRow(row).size()); ++column)
      if (plan.IsFilled(row, column)) ++filled;
  return filled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Names are written out as given: one that looks like a location header would be counted as one.
  if (input.find("[LOC_") != std::string_view::npos) return 0;
  size_t split = input.find('\0');
  std::string_view types = input.substr(0, split);
  std::string_view levelBin =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  Text typesText, levelBinText;
  typesText.load_from_memory(types, "types");
  levelBinText.load_from_memory(levelBin, "level_bin");
  FuzzWorld world;
  LevelPlan plan;
  plan.ReadDefinitionTexts("fuzz", &world, typesText, levelBinText);
  if (plan.LastWallIndex() >= kMaxWalls || plan.LastPrimitiveIndex() >= kMaxTypeNames ||
      plan.LastMainIndex() >= kMaxTypeNames || plan.LastRow() >= kMapCapacity)
    std::abort();
  plat::text::Srand(1);
  StringLevelOutput output;
  plan.WriteLevel(output);
  if (output.Text().rfind("#TO JEST PIERWSZY WYGENEROWANY LEVEL\n", 0) != 0) std::abort();
  if (CountOf(output.Text(), "\n[LOC_") != FilledPositions(plan)) std::abort();
  return 0;
}

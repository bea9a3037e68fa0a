// The first level's file read back into its locations (every location with its planes and its
// animated objects) beside writing the same file with the generator, in microseconds. The
// definitions come from the game's own data; both run in memory, without the file system.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "peer_reporter.h"
#include "levels/level_output.h"
#include "levels/level_plan.h"
#include "loader/level_loader.h"
#include "loader/oc_anim.h"
#include "murrel/text.h"
#include "talvek/plat/text.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"

namespace {

std::string ReadSource(const char* path) {
  std::ifstream in(std::string(TALVEK_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Level01 {
  Level01() {
    Text types, levelBin;
    types.load_from_memory(ReadSource("data/level01/types"), "types");
    levelBin.load_from_memory(ReadSource("data/level01/level_bin"), "level_bin");
    plan.ReadDefinitionTexts("level01", nullptr, types, levelBin);
  }
  std::string Generate() {
    plat::text::Srand(1);
    StringLevelOutput output;
    plan.WriteLevel(output);
    return output.Text();
  }
  LevelPlan plan;
};

void BM_GenerateLevel01(benchmark::State& state) {
  Level01 level;
  for (auto _ : state) benchmark::DoNotOptimize(level.Generate());
}
BENCHMARK(BM_GenerateLevel01)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel01(benchmark::State& state) {
  Level01 level;
  std::string file = level.Generate();
  theWorld = NewGameWorld();
  RegisterAnimClass();
  for (auto _ : state) {
    Text text;
    text.load_from_memory(file, "level01/level");
    LoadLevelText(level.plan, text, GameTypeClasses(), "level01/level");
    benchmark::DoNotOptimize(theWorld->locations[0][0]);
    state.PauseTiming();
    theWorld->Clear(kClearLevel);
    state.ResumeTiming();
  }
  ReleaseGameWorld(theWorld);
  theWorld = nullptr;
  ClearBehaviourClasses();
}
BENCHMARK(BM_LoadLevel01)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    report.Alone("level generation, level 1", "BM_GenerateLevel01");
    report.Alone("level load, level 1", "BM_LoadLevel01");
  });
}

// The cost of case-insensitive name resolution against a plain stat of the exact name, in a
// folder of 1000 files: exact spelling (one lstat per component), wrong case (served from the
// cached, sorted listing) and a missing name (the listing says no).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string path = plat::env::RootPath(plat::env::Root::Temp) + "/bench-resolve/Data";
    std::filesystem::create_directories(path);
    for (int i = 0; i < 1000; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/Level%04d.Dat", i);
      if (FILE* f = std::fopen((path + name).c_str(), "w")) std::fclose(f);
    }
    return path;
  }();
  return folder;
}

void PlainStat(benchmark::State& state) {
  const std::string path = Folder() + "/Level0500.Dat";
  struct stat st {};
  for (auto _ : state) benchmark::DoNotOptimize(stat(path.c_str(), &st));
}
BENCHMARK(PlainStat);

void ResolveExactCase(benchmark::State& state) {
  const std::string path = Folder() + "\\Level0500.Dat";
  for (auto _ : state) benchmark::DoNotOptimize(plat::fs::Resolve(path));
}
BENCHMARK(ResolveExactCase);

void ResolveOtherCase(benchmark::State& state) {
  const std::string path = Folder() + "\\LEVEL0500.DAT";
  for (auto _ : state) benchmark::DoNotOptimize(plat::fs::Resolve(path));
}
BENCHMARK(ResolveOtherCase);

void ResolveMissing(benchmark::State& state) {
  const std::string path = Folder() + "\\LEVEL9999.DAT";
  for (auto _ : state) benchmark::DoNotOptimize(plat::fs::Resolve(path));
}
BENCHMARK(ResolveMissing);

void WildcardMatch(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plat::fs::WildcardMatch("*.vol", "Storm Reach Data.VOL"));
}
BENCHMARK(WildcardMatch);

}  // namespace

BENCHMARK_MAIN();

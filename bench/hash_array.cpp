// The engine's hash array against std::unordered_map with a case-insensitive hash, on 50,000
// file-like names: inserting all of them, and looking each one up (in another letter case). The
// array is set up as the table of files of the mounted volumes is (1024 places, growing by 1024
// up to 65535, labels pointing into the directory data); a second array copies its labels into
// engine memory, as the sprite and INI tables do. A third pair makes both containers for all the
// names at once (the array with 50,000 places, the map reserved): inserting without any growth,
// beside the 48 growths of the first pair, each of which rebuilds the whole table. The ratios are of CPU time, which a busy machine
// disturbs less than wall time.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "peer_reporter.h"
#include "talvek.h"

namespace {

constexpr int kNames = 50000;

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    static const char* const kFolders[] = {"data", "levels\\level07", "sprites", "sound\\fx",
                                           "music", "install\\pictures"};
    static const char* const kStems[] = {"sprWybuchBig", "t_dzialkoUp", "pocisk_uderza",
                                         "OCWybuch", "lista_spr", "level_bin", "track"};
    static const char* const kExtensions[] = {".pcx", ".wav", ".dat", ".ogg", ".bmp"};
    std::vector<std::string> list;
    for (int i = 0; i < kNames; ++i)
      list.push_back(std::string(kFolders[i % 6]) + "\\" + kStems[(i / 6) % 7] +
                     std::to_string(i) + kExtensions[(i / 42) % 5]);
    return list;
  }();
  return names;
}

// The same names with every letter's case flipped, so that the case folding is exercised.
const std::vector<std::string>& Queries() {
  static const std::vector<std::string> queries = [] {
    std::vector<std::string> list = Names();
    for (std::string& name : list)
      for (char& ch : name)
        if (ch >= 'a' && ch <= 'z') ch -= 32;
        else if (ch >= 'A' && ch <= 'Z') ch += 32;
    return list;
  }();
  return queries;
}

char Fold(char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; }

struct FoldedHash {
  size_t operator()(const std::string& text) const {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the folded letters
    for (char ch : text) hash = (hash ^ static_cast<unsigned char>(Fold(ch))) * 1099511628211ull;
    return hash;
  }
};

struct FoldedEqual {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
  }
};

using FoldedMap = std::unordered_map<std::string, int, FoldedHash, FoldedEqual>;

void FillArray(vqeCHashArray<int>& array, DWORD flags, DWORD size = 1024) {
  array.Create(size, flags, 1024, 65535);
  int index = 0;
  for (const std::string& name : Names()) *array.FromHandle(array.Add(name.c_str())) = index++;
}

void FillMap(FoldedMap& map, size_t reserve = 0) {
  map.reserve(reserve);
  int index = 0;
  for (const std::string& name : Names()) map.emplace(name, index++);
}

void BM_HashArrayInsert(benchmark::State& state, DWORD flags) {
  for (auto _ : state) {
    vqeCHashArray<int> array;
    FillArray(array, flags);
    benchmark::DoNotOptimize(array.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_UnorderedMapInsert(benchmark::State& state) {
  for (auto _ : state) {
    FoldedMap map;
    FillMap(map);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

// Both made for every name at once: what inserting costs without the growths.
void BM_HashArrayInsertPresized(benchmark::State& state) {
  for (auto _ : state) {
    vqeCHashArray<int> array;
    FillArray(array, 0, kNames);
    benchmark::DoNotOptimize(array.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_UnorderedMapInsertReserved(benchmark::State& state) {
  for (auto _ : state) {
    FoldedMap map;
    FillMap(map, kNames);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_HashArrayLookup(benchmark::State& state, DWORD flags) {
  vqeCHashArray<int> array;
  FillArray(array, flags);
  for (auto _ : state) {
    long sum = 0;
    for (const std::string& query : Queries()) sum += *array.Lookup(query.c_str());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_UnorderedMapLookup(benchmark::State& state) {
  FoldedMap map;
  FillMap(map);
  for (auto _ : state) {
    long sum = 0;
    for (const std::string& query : Queries()) sum += map.find(query)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}

BENCHMARK_CAPTURE(BM_HashArrayInsert, VolumeFiles, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HashArrayInsert, OwnedLabels, VQE_HASH_OWN_LABELS)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashArrayInsertPresized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapInsertReserved)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HashArrayLookup, VolumeFiles, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HashArrayLookup, OwnedLabels, VQE_HASH_OWN_LABELS)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    const char* map = "std::unordered_map";
    report.PairTimes("hash array, insert 50,000", "BM_HashArrayInsert/VolumeFiles", map,
                     "BM_UnorderedMapInsert");
    report.PairTimes("hash array, insert 50,000, owned labels", "BM_HashArrayInsert/OwnedLabels",
                     map, "BM_UnorderedMapInsert");
    report.PairTimes("hash array, insert 50,000, made for all", "BM_HashArrayInsertPresized",
                     "std::unordered_map, reserved", "BM_UnorderedMapInsertReserved");
    report.PairTimes("hash array, look up 50,000", "BM_HashArrayLookup/VolumeFiles", map,
                     "BM_UnorderedMapLookup");
    report.PairTimes("hash array, look up 50,000, owned labels", "BM_HashArrayLookup/OwnedLabels",
                     map, "BM_UnorderedMapLookup");
  });
}

// Small blocks of 16 to 1024 bytes through the engine's allocator and through malloc, side by
// side. Patterns:
//   Replace: a working set of live blocks; a random one is freed and a block of a random size
//            takes its place (objects of every kind come and go).
//   Recycle: the same, but each slot keeps its size (an object respawned as the same kind).
//   Burst:   64 blocks allocated and then freed together, beside resident blocks.
// The working set is the argument; the ratios (malloc's time over the engine's) end the run.
// The engine times calls (one in 61, by sample) only under a debugger, where its unload report
// shows the figure; the "Timed" rows show that cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/core/memory_manager.h"
#include "peer_reporter.h"
#include "talvek/memory.h"

namespace {

constexpr int kBurst = 64;

// The classic generator: the same sizes for every contender.
struct Sizes {
  unsigned state = 12345;
  DWORD Next() {
    state = state * 214013u + 2531011u;
    return 16 + (state >> 16) % 1009;  // 16 .. 1024
  }
};

struct EngineHeap {
  static void* Alloc(DWORD size) { return vqesidvqeMemAlloc(size); }
  static void Free(void* block) { vqeMemFree(block); }
};

struct CHeap {
  static void* Alloc(DWORD size) { return std::malloc(size); }
  static void Free(void* block) { std::free(block); }
};

template <class Heap, bool kKeepSize>
void Churn(benchmark::State& state) {
  const int workingSet = static_cast<int>(state.range(0));
  Sizes sizes;
  std::vector<DWORD> size(workingSet);
  std::vector<void*> live(workingSet);
  for (int i = 0; i < workingSet; ++i) live[i] = Heap::Alloc(size[i] = sizes.Next());
  unsigned pick = 1;
  for (auto _ : state) {
    pick = pick * 214013u + 2531011u;
    int slot = static_cast<int>((pick >> 8) % static_cast<unsigned>(workingSet));
    Heap::Free(live[slot]);
    live[slot] = Heap::Alloc(kKeepSize ? size[slot] : sizes.Next());
    static_cast<volatile char*>(live[slot])[0] = 1;
  }
  for (void* block : live) Heap::Free(block);
  state.SetItemsProcessed(state.iterations());
}

template <class Heap>
void Burst(benchmark::State& state) {
  Sizes sizes;
  void* blocks[kBurst];
  std::vector<void*> resident(state.range(0));
  for (void*& block : resident) block = Heap::Alloc(sizes.Next());
  for (auto _ : state) {
    for (void*& block : blocks) {
      block = Heap::Alloc(sizes.Next());
      static_cast<volatile char*>(block)[0] = 1;
    }
    for (void* block : blocks) Heap::Free(block);
  }
  for (void* block : resident) Heap::Free(block);
  state.SetItemsProcessed(state.iterations() * kBurst);
}

template <void (*Pattern)(benchmark::State&), bool kTimed>
void Engine(benchmark::State& state) {
  talvek::memory::SetCallTiming(kTimed);
  Pattern(state);
  talvek::memory::SetCallTiming(false);
}

#define TALVEK_CONTENDERS(pattern, engine, libc)                                   \
  BENCHMARK(Engine<engine, false>)->Name(pattern "/Talvek")->Arg(64)->Arg(4096);     \
  BENCHMARK(Engine<engine, true>)->Name(pattern "/TalvekTimed")->Arg(64)->Arg(4096); \
  BENCHMARK(libc)->Name(pattern "/malloc")->Arg(64)->Arg(4096)

TALVEK_CONTENDERS("Replace", (Churn<EngineHeap, false>), (Churn<CHeap, false>));
TALVEK_CONTENDERS("Recycle", (Churn<EngineHeap, true>), (Churn<CHeap, true>));
TALVEK_CONTENDERS("Burst", Burst<EngineHeap>, Burst<CHeap>);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    for (const char* pattern : {"Replace", "Recycle", "Burst"}) {
      for (const char* live : {"64", "4096"}) {
        const std::string tail = std::string("/") + live;
        const std::string malloc = std::string(pattern) + "/malloc" + tail;
        report.PairTimes(std::string("small blocks, ") + pattern + tail,
                         std::string(pattern) + "/Talvek" + tail, "malloc", malloc);
        report.PairTimes(std::string("small blocks, ") + pattern + tail + ", timed",
                         std::string(pattern) + "/TalvekTimed" + tail, "malloc", malloc);
      }
    }
  });
}

#pragma once
// The memory manager's process-wide state: the two cell pools, the three allocators, and the
// switch for timing calls. Set up at library load, released at unload; single-threaded.
#include <cstdint>

#include "memory_allocators.h"
#include "memory_block_registry.h"
#include "memory_cell_pool.h"
#include "talvek/plat/sys.h"

namespace talvek::memory {

enum class State : BYTE { NotStarted, Running, Released };

// One call in kTimedCallEvery is timed and counts for all of them: reading the cycle counter
// costs more than a small block's whole allocation. The interval is prime so that it does not
// keep hitting the same place in a program's regular round of allocations and releases.
constexpr DWORD kTimedCallEvery = 61;
constexpr DWORD kUntimedCalls = 0xFFFFFFFF;

struct Manager {
  State state = State::NotStarted;
  bool timing = false;  // the time statistic is kept only where the report can show it
  DWORD callsToTime = kUntimedCalls;  // calls left until the next timed one
  CellPool smallBlocks;
  CellPool referencePointers;
  BlockRegistry outsideBlocks;  // heap and page blocks: block start -> entry identifier
  SmallBlockAllocator* smartMem = nullptr;
  HeapAllocator* systemHeap = nullptr;
  PageAllocator* virtualAlloc = nullptr;
  Allocator* allocators[3] = {};
};

// Constant-initialised and trivially destructible, so it is usable from any static's
// constructor or destructor.
extern constinit Manager g_manager;

// Library load and unload. Startup runs at most once; Shutdown writes the unload report (under
// a debugger) and gives every pool and table back.
void Startup();
void Shutdown();

// True while blocks can be handed out; the first call before the load-time step sets up.
inline bool IsRunning() {
  if (g_manager.state == State::NotStarted) Startup();
  return g_manager.state == State::Running;
}

// Gives the pages both pools keep backed after their last cell was freed back to the system.
bool FlushRetainedPages();

// Times allocations and releases in processor cycles (the report's "CPUC" columns), by sample
// (kTimedCallEvery). On by default only under a debugger, where the unload report shows the
// figures; the switch is for benchmarks.
void SetCallTiming(bool on);

// The time one call adds to its allocator's statistic: the sampled call's cycles times the
// sampling interval, 0 for the others. An untimed call costs a decrement and a branch (while
// timing is off the count starts from the top and finds timing still off when it runs out).
class CallTimer {
 public:
  CallTimer() {
    if (--g_manager.callsToTime == 0) [[unlikely]] {
      g_manager.callsToTime = g_manager.timing ? kTimedCallEvery : kUntimedCalls;
      if (g_manager.timing) start_ = plat::sys::CycleCount();
    }
  }
  uint64_t Elapsed() const {
    return start_ ? (plat::sys::CycleCount() - start_) * kTimedCallEvery : 0;
  }

 private:
  uint64_t start_ = 0;
};

}  // namespace talvek::memory

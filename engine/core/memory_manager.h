#pragma once
// The memory manager's process-wide state: the two cell pools, the three allocators, and the
// switch for timing every call. Set up at library load, released at unload; single-threaded.
#include <cstdint>

#include "memory_allocators.h"
#include "memory_block_registry.h"
#include "memory_cell_pool.h"
#include "talvek/plat/sys.h"

namespace talvek::memory {

enum class State : BYTE { NotStarted, Running, Released };

struct Manager {
  State state = State::NotStarted;
  bool timing = false;  // the time statistic is kept only where the report can show it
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

// Times every allocation and release in processor cycles (the report's "CPUC" columns). On by
// default only under a debugger, where the unload report shows the figures; the switch is for
// benchmarks.
void SetCallTiming(bool on);

class CallTimer {
 public:
  CallTimer() : start_(g_manager.timing ? plat::sys::CycleCount() : 0) {}
  uint64_t Elapsed() const { return g_manager.timing ? plat::sys::CycleCount() - start_ : 0; }

 private:
  uint64_t start_;
};

}  // namespace talvek::memory

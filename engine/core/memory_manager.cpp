#include "memory_manager.h"

#include "memory_entries.h"
#include "memory_handles.h"
#include "memory_report.h"
#include "talvek/core.h"
#include "talvek/plat/env.h"

namespace talvek::memory {

constinit Manager g_manager;

void Startup() {
  Manager& m = g_manager;
  if (m.state != State::NotStarted) return;
  SetCallTiming(vqeIsDebuggerPresent() != 0);
  if (!m.smallBlocks.Create(CellPool::kSmallBlocks))
    vqeiReleaseWriteToLog("memory manager: the small-block area cannot be reserved");
  m.smartMem = new SmallBlockAllocator(m.smallBlocks);
  m.systemHeap = new HeapAllocator;
  m.virtualAlloc = new PageAllocator;
  m.allocators[VQE_MEM_SMARTMEM] = m.smartMem;
  m.allocators[VQE_MEM_SYSTEMHEAP] = m.systemHeap;
  m.allocators[VQE_MEM_VIRTUALALLOC] = m.virtualAlloc;
  if (!g_handles.Start(*m.virtualAlloc)) vqeiReleaseWriteToLog("memory manager: no handle table");
  if (!m.referencePointers.Create(CellPool::kReferencePointers))
    vqeiReleaseWriteToLog("memory manager: the reference-pointer area cannot be reserved");
  // The report at unload may be the log's first line; the folder lookup behind it is made
  // here so that it outlives this step at process end.
  plat::env::IsSandboxed();
  m.state = State::Running;
}

void Shutdown() {
  Manager& m = g_manager;
  if (m.state != State::Running) return;
  WriteUnloadReport();
  m.state = State::Released;
  m.referencePointers.Destroy();
  m.smallBlocks.Destroy();
  ReleaseHeapEntries();
  m.outsideBlocks.Clear();
  g_handles.Stop();
  for (Allocator*& allocator : m.allocators) {
    delete allocator;
    allocator = nullptr;
  }
  m.smartMem = nullptr;
  m.systemHeap = nullptr;
  m.virtualAlloc = nullptr;
}

bool FlushRetainedPages() {
  bool smallBlocks = g_manager.smallBlocks.FlushRetainedPages();
  return g_manager.referencePointers.FlushRetainedPages() && smallBlocks;
}

void SetCallTiming(bool on) {
  g_manager.timing = on;
  g_manager.callsToTime = on ? 1 : kUntimedCalls;  // when on, the next call is timed
}

}  // namespace talvek::memory

/*
 * Builds the memory manager's unload report as log lines: a table of each small-block class, one
 * line of totals and cycle costs per allocator, and a notice for pool classes that still hold live
 * cells. WriteUnloadReport checks for a debugger and the Running state, then passes the global
 * pools and allocators to WriteReport. WriteReport calls the writers in a fixed order, and each
 * row comes from one of the two Format functions, which fill a 128-character buffer.
 */
#include "memory_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "memory_manager.h"
#include "talvek/core.h"
#include "talvek/strings.h"

namespace talvek::memory {
namespace {

constexpr size_t kLine = 128;

// vqeiMTOA takes a DWORD, so byte counts above 32 bits are capped at ALL_BITS instead of wrapping.
DWORD Clamp32(uint64_t value) { return static_cast<DWORD>(std::min<uint64_t>(value, ALL_BITS)); }

void WriteClassTable(const CellPool& pool) {
  vqeiReleaseWriteToLog("    PageSize MaxAllocated   MaxEntries      MaxUsed");
  char line[kLine];
  CellPool::ClassUse use;
  for (DWORD cls = 0; cls < pool.ClassCount(); ++cls)
    if (pool.Usage(static_cast<int>(cls), use)) vqeiReleaseWriteToLog("%s", FormatClassLine(line, use));
}

void WriteAllocatorTable(Allocator* const allocators[3]) {
  vqeiReleaseWriteToLog(
      "             MaxAllocated   AllocCount    CPUC/1000   CPUC/Alloc      CPUC/KB");
  char line[kLine];
  for (int number = 0; number < 3; ++number) {
    // Empty allocator slots are skipped, so the table can have fewer than three rows.
    if (!allocators[number]) continue;
    vqeiReleaseWriteToLog(
        "%s", FormatAllocatorLine(line, allocators[number]->GetName(), allocators[number]->stats));
  }
}

void WriteUnfreed(const CellPool& pool) {
  CellPool::ClassUse use;
  for (DWORD cls = 0; cls < pool.ClassCount(); ++cls)
    if (pool.Usage(static_cast<int>(cls), use) && use.live > 0)
      vqeiReleaseWriteToLog("Unfreed blocks in SmartMem");
}

}  // namespace

char* FormatClassLine(char* out, const CellPool::ClassUse& use) {
  char size[16];
  vqeiMTOA(size, Clamp32(static_cast<uint64_t>(use.carved) * use.cellSize));
  // Rounded to the nearest whole percent; for example, 3 carved cells of 8 gives 37.5, printed as
  // 38%. A class with no capacity shows 0.
  unsigned percent = use.capacity ? static_cast<unsigned>(std::lround(100.0 * use.carved / use.capacity)) : 0;
  std::snprintf(out, kLine, "%12u %12s %12u %11u%%", use.cellSize, size, use.carved, percent);
  return out;
}

char* FormatAllocatorLine(char* out, const char* name, const AllocatorStats& stats) {
  char most[16];
  vqeiMTOA(most, Clamp32(stats.maxBytes));
  char perAlloc[24] = "n/a";
  // With fewer than two allocations the per-call cost prints "n/a".
  if (stats.allocations >= 2)
    std::snprintf(perAlloc, sizeof perAlloc, "%lld",
                  std::llround(static_cast<double>(stats.time) / stats.allocations));
  char perKilobyte[24] = "n/a";
  // Cost per kilobyte of peak size; for example, 2,048,000 cycles over 4096 bytes gives 512000.
  if (stats.maxBytes >= 1024)
    std::snprintf(perKilobyte, sizeof perKilobyte, "%lld",
                  std::llround(static_cast<double>(stats.time) * 1024.0 / stats.maxBytes));
  std::snprintf(out, kLine, "%12s %12s %12u %12llu %12s %12s", name, most, stats.allocations,
                static_cast<unsigned long long>(stats.time / 1000), perAlloc, perKilobyte);
  return out;
}

void WriteReport(const CellPool& smallBlocks, const CellPool& referencePointers,
                 Allocator* const allocators[3]) {
  WriteClassTable(smallBlocks);
  WriteAllocatorTable(allocators);
  WriteUnfreed(referencePointers);
  WriteUnfreed(smallBlocks);
}

void WriteUnloadReport() {
  // Nothing is written before startup or after release, since the pools are only valid while
  // Running.
  if (!vqeIsDebuggerPresent() || g_manager.state != State::Running) return;
  WriteReport(g_manager.smallBlocks, g_manager.referencePointers, g_manager.allocators);
}

}  // namespace talvek::memory

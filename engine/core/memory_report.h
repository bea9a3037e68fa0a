#pragma once
// The memory manager's report at unload: how full each small-block class got and what each
// allocator handed out, and which classes still hold live cells.
#include "memory_allocators.h"
#include "memory_cell_pool.h"

namespace talvek::memory {

// Writes the report to the log when a debugger is present (the global pools and allocators).
void WriteUnloadReport();
// The same for any pools and allocators; writes whether or not a debugger is present.
void WriteReport(const CellPool& smallBlocks, const CellPool& referencePointers,
                 Allocator* const allocators[3]);

// One line of each table (no line end); `out` holds at least 128 characters.
char* FormatClassLine(char* out, const CellPool::ClassUse& use);
char* FormatAllocatorLine(char* out, const char* name, const AllocatorStats& stats);

}  // namespace talvek::memory

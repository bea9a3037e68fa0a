#pragma once
// Block entries and their 32-bit identifiers. An entry is a 32-byte cell of the small-block
// pool's first class (identifier: its offset from the pool's base in 32-byte steps), or, when that class
// is full, a record from the run-time heap kept in a table (identifier: the table slot with the
// top bit set).
#include "memory_manager.h"
#include "talvek/memory.h"

namespace talvek::memory {

constexpr DWORD kHeapEntryBit = 0x80000000u;

// A zeroed entry and its identifier, or null when neither the pool nor the heap has room.
vqeCMemEntry* TakeEntry(DWORD& id);
void ReturnEntry(vqeCMemEntry* entry, DWORD id);
vqeCMemEntry* HeapEntryOfId(DWORD id);

// The live entry with this identifier, or null (never reads outside the manager's memory).
inline vqeCMemEntry* EntryOfId(DWORD id) {
  if (id & kHeapEntryBit) return HeapEntryOfId(id);
  const CellPool& pool = g_manager.smallBlocks;
  if (!pool.IsCreated() || id >= CellPool::kSmallBlocks.regionSize / sizeof(vqeCMemEntry))
    return nullptr;
  BYTE* cell = pool.Base() + static_cast<size_t>(id) * sizeof(vqeCMemEntry) + pool.CellPhase();
  if (!pool.IsCarvedCell(cell) || !pool.IsReadable(cell, sizeof(vqeCMemEntry))) return nullptr;
  return reinterpret_cast<vqeCMemEntry*>(cell);
}
// Frees the heap entries and their table (unload).
void ReleaseHeapEntries();

}  // namespace talvek::memory

#pragma once
// Block entries and their 32-bit identifiers. An entry is a 32-byte cell of the small-block
// pool's first class (identifier: its offset from the pool's base in 32-byte steps), or, when that class
// is full, a record from the run-time heap kept in a table (identifier: the table slot with the
// top bit set).
#include <cstring>

#include "memory_manager.h"
#include "talvek/memory.h"

namespace talvek::memory {

constexpr DWORD kHeapEntryBit = 0x80000000u;

// Entries from the heap, for when the pool's first class is full.
vqeCMemEntry* TakeHeapEntry(DWORD& id);
void ReturnHeapEntry(vqeCMemEntry* entry, DWORD id);
vqeCMemEntry* HeapEntryOfId(DWORD id);

// The identifier of an entry in the pool: its offset from the base in 32-byte steps.
inline DWORD EntryIdOf(const vqeCMemEntry* entry) {
  const BYTE* cell = reinterpret_cast<const BYTE*>(entry);
  return static_cast<DWORD>((cell - g_manager.smallBlocks.Base()) / sizeof(vqeCMemEntry));
}

// A zeroed entry and its identifier, or null when neither the pool nor the heap has room.
inline vqeCMemEntry* TakeEntry(DWORD& id) {
  CellPool& pool = g_manager.smallBlocks;
  void* cell = pool.IsCreated() ? pool.AllocInClass(0) : nullptr;
  if (!cell) return TakeHeapEntry(id);
  auto* entry = static_cast<vqeCMemEntry*>(cell);
  std::memset(entry, 0, sizeof *entry);
  entry->wFlags = VQE_MEM_FLAG_FROM_POOL;
  id = EntryIdOf(entry);
  return entry;
}

// A stale pointer to the block must not find the entry again.
[[gnu::always_inline]] inline void ClearEntry(vqeCMemEntry* entry) {
  entry->lpBlock = nullptr;
  entry->wFlags = 0;
}

[[gnu::always_inline]] inline void ReturnEntry(vqeCMemEntry* entry, DWORD id) {
  ClearEntry(entry);
  if (id & kHeapEntryBit)
    ReturnHeapEntry(entry, id);
  else
    g_manager.smallBlocks.Free(entry);
}

// The cell of a pool identifier when it was carved, or null. Identifiers number the 32-byte
// steps of the entries' class, the first: its region starts at the pool's base.
inline vqeCMemEntry* CarvedEntryCell(DWORD id) {
  constexpr DWORD kPoolIds = CellPool::kSmallBlocks.regionSize / sizeof(vqeCMemEntry);
  constexpr DWORD kPhase =
      (CellPool::kClassStep - CellPool::kSmallBlocks.endGap) % CellPool::kClassStep;
  const CellPool& pool = g_manager.smallBlocks;
  size_t offset = static_cast<size_t>(id) * sizeof(vqeCMemEntry) + kPhase;
  if (id >= kPoolIds || !pool.IsCarvedEntryOffset(offset)) return nullptr;
  return reinterpret_cast<vqeCMemEntry*>(pool.Base() + offset);
}

// The live entry with this identifier, or null (never reads outside the manager's memory).
inline vqeCMemEntry* EntryOfId(DWORD id) {
  if (id & kHeapEntryBit) return HeapEntryOfId(id);
  vqeCMemEntry* entry = CarvedEntryCell(id);
  return entry && g_manager.smallBlocks.IsReadable(entry, sizeof *entry) ? entry : nullptr;
}

// Frees the heap entries and their table (unload).
void ReleaseHeapEntries();

}  // namespace talvek::memory

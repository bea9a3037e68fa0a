/*
 * Keeps the heap entries used when the small-block pool's first class is full, in one global
 * table. An entry's identifier is its slot number with kHeapEntryBit set. Slots freed by
 * ReturnHeapEntry go on a stack and are reused before the table grows, and ReleaseHeapEntries
 * frees everything at unload.
 */
#include "memory_entries.h"

#include <cstdlib>
#include <cstring>

#include "memory_manager.h"

namespace talvek::memory {
namespace {

// Entries from the heap, for when the pool's first class is full.
struct HeapEntryTable {
  vqeCMemEntry** slots = nullptr;
  DWORD* freeSlots = nullptr;  // stack of empty slot numbers
  DWORD size = 0;
  DWORD capacity = 0;
  DWORD freeCount = 0;
};

constinit HeapEntryTable g_heapEntries;

bool GrowHeapTable(HeapEntryTable& table) {
  DWORD capacity = table.capacity ? table.capacity * 2 : 1024;
  // Doubling from 1024 stops before capacity reaches the identifier bit, so a slot number never
  // sets that bit.
  if (capacity >= kHeapEntryBit) return false;
  void* slots = std::realloc(table.slots, capacity * sizeof(vqeCMemEntry*));
  if (!slots) return false;
  table.slots = static_cast<vqeCMemEntry**>(slots);
  void* freeSlots = std::realloc(table.freeSlots, capacity * sizeof(DWORD));
  if (!freeSlots) return false;
  table.freeSlots = static_cast<DWORD*>(freeSlots);
  table.capacity = capacity;
  return true;
}

}  // namespace

vqeCMemEntry* TakeHeapEntry(DWORD& id) {
  HeapEntryTable& table = g_heapEntries;
  // The table grows only when no freed slot is waiting and every slot up to capacity is in use.
  if (table.freeCount == 0 && table.size == table.capacity && !GrowHeapTable(table))
    return nullptr;
  auto* entry = static_cast<vqeCMemEntry*>(std::calloc(1, sizeof(vqeCMemEntry)));
  if (!entry) return nullptr;
  DWORD slot = table.freeCount > 0 ? table.freeSlots[--table.freeCount] : table.size++;
  table.slots[slot] = entry;
  id = kHeapEntryBit | slot;
  return entry;
}

void ReturnHeapEntry(vqeCMemEntry* entry, DWORD id) {
  HeapEntryTable& table = g_heapEntries;
  DWORD slot = id & ~kHeapEntryBit;
  // A null slot makes HeapEntryOfId answer null for the returned identifier until the slot is
  // reused. The free stack cannot overflow, because it has room for every slot.
  table.slots[slot] = nullptr;
  table.freeSlots[table.freeCount++] = slot;
  std::free(entry);
}

vqeCMemEntry* HeapEntryOfId(DWORD id) {
  DWORD slot = id & ~kHeapEntryBit;
  return slot < g_heapEntries.size ? g_heapEntries.slots[slot] : nullptr;
}

void ReleaseHeapEntries() {
  HeapEntryTable& table = g_heapEntries;
  for (DWORD slot = 0; slot < table.size; ++slot) std::free(table.slots[slot]);
  std::free(table.slots);
  std::free(table.freeSlots);
  table = HeapEntryTable{};
}

}  // namespace talvek::memory

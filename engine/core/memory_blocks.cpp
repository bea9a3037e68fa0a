// Finding, querying, referencing and freeing blocks.
#include "memory_blocks.h"

#include <cstddef>
#include <cstring>

#include "memory_entries.h"

namespace talvek::memory {
namespace {

bool IsKnownKind(DWORD kind) {
  return kind == VQE_MEM_ORDINARY || kind == VQE_MEM_RESERVING || kind == VQE_MEM_DISCARDABLE ||
         kind == VQE_MEM_LOCKABLE;
}

// The identifying word in front of the block, read only where the manager knows it is mapped:
// on a committed page of the small-block pool, or at the start of a registered outside block.
inline bool ReadIdentifier(const BYTE* word, DWORD& id) {
  const Manager& m = g_manager;
  if (!m.smallBlocks.IsReadable(word, kIdBytes)) {
    DWORD registered;
    if (m.smallBlocks.Contains(word) || !m.outsideBlocks.Find(word, registered)) return false;
  }
  std::memcpy(&id, word, sizeof id);
  return true;
}

inline vqeCMemEntry* LookUp(const void* block) {
  uintptr_t address = reinterpret_cast<uintptr_t>(block);
  if (address < kIdBytes || g_manager.state != State::Running) return nullptr;
  const BYTE* word = reinterpret_cast<const BYTE*>(address - kIdBytes);
  DWORD id;
  if (!ReadIdentifier(word, id)) return nullptr;
  vqeCMemEntry* entry = EntryOfId(id);
  if (!entry || entry->lpBlock != word) return nullptr;
  if (AllocatorNumber(entry) > VQE_MEM_VIRTUALALLOC || !IsKnownKind(KindOf(entry))) return nullptr;
  return entry;
}

inline vqeCMemEntry* LookUpFor(const char* operation, const void* block) {
  if (!block || !IsRunning()) return nullptr;
  vqeCMemEntry* entry = LookUp(block);
  if (!entry) RefuseBlock(operation, block);
  return entry;
}

// Gives the block and its entry back (the reference count has reached 0).
inline void ReleaseBlock(vqeCMemEntry* entry) {
  CallTimer timer;
  DWORD id;
  std::memcpy(&id, entry->lpBlock, sizeof id);
  WORD number = AllocatorNumber(entry);
  Allocator* allocator = g_manager.allocators[number];
  if (number == VQE_MEM_SMARTMEM) {
    g_manager.smallBlocks.Free(entry->lpBlock);
  } else {
    g_manager.outsideBlocks.Remove(entry->lpBlock);
    allocator->Free(AllocationOf(entry), static_cast<DWORD>(entry->wPages) * 4096 + LeadOf(number));
  }
  DWORD size = entry->dwSize;
  ReturnEntry(entry, id);
  allocator->stats.Released(size, timer.Elapsed());
}

// The tag words of a small block's entry that the quick path frees (flags, pages, references,
// locks read as one): an entry cell of the pool, "SmartMem", one page, the last reference, no
// lock, and an ordinary or lockable kind (the two kind bits are masked out: no live entry has
// another combination of them). Anything else takes the general path.
constexpr uint64_t kQuickTagMask = ~uint64_t{VQE_MEM_ORDINARY | VQE_MEM_LOCKABLE};
constexpr uint64_t kQuickTag = VQE_MEM_FLAG_FROM_POOL | uint64_t{1} << 16 | uint64_t{1} << 32;
static_assert(offsetof(vqeCMemEntry, wPages) == offsetof(vqeCMemEntry, wFlags) + 2 &&
              offsetof(vqeCMemEntry, wRefCount) == offsetof(vqeCMemEntry, wFlags) + 4 &&
              offsetof(vqeCMemEntry, wLockCount) == offsetof(vqeCMemEntry, wFlags) + 6);

// The entry of a small block whose last reference the caller gives up, found with no call
// on the way, or null where the general path must judge (it also tells a foreign pointer).
// No check of the manager's state: before it starts and after it stops the pool has no
// reservation, so no pointer passes the first test.
[[gnu::always_inline]] inline vqeCMemEntry* QuickEntry(void* block, DWORD& id) {
  const CellPool& pool = g_manager.smallBlocks;
  // Integer arithmetic: the pointer may be null or not the manager's at all.
  const BYTE* word = reinterpret_cast<const BYTE*>(reinterpret_cast<uintptr_t>(block) - kIdBytes);
  if (!pool.IsWordQuicklyReadable(word)) return nullptr;
  std::memcpy(&id, word, sizeof id);
  vqeCMemEntry* entry = CarvedEntryCell(id);
  if (!entry || !pool.IsQuicklyReadable(entry, sizeof *entry) || entry->lpBlock != word)
    return nullptr;
  uint64_t tag;
  std::memcpy(&tag, &entry->wFlags, sizeof tag);
  return (tag & kQuickTagMask) == kQuickTag ? entry : nullptr;
}

[[gnu::always_inline]] inline void ReleaseSmallBlock(vqeCMemEntry* entry, DWORD id,
                                                     const CallTimer& timer) {
  DWORD size = entry->dwSize;
  ReturnEntry(entry, id);
  g_manager.smartMem->stats.Released(size, timer.Elapsed());
}

// A small block given back through the pool's quick paths: its cell and entry kept together
// for the next block of the class, or else both into the caches; false (nothing changed) where
// neither has room or the block needs the general path.
[[gnu::always_inline]] inline bool FreeQuickSmallBlock(void* block) {
  CellPool& pool = g_manager.smallBlocks;
  DWORD id;
  vqeCMemEntry* entry = QuickEntry(block, id);
  if (!entry) return false;
  BYTE* cell = static_cast<BYTE*>(entry->lpBlock);
  const bool keep = pool.CanKeepPair(cell);
  if (!keep && !pool.CanGiveBack(cell, true)) return false;
  CallTimer timer;
  DWORD size = entry->dwSize;
  if (keep) {
    // The entry keeps its cell for the pair; its flags alone tell that the block is gone.
    entry->wFlags = 0;
    pool.KeepPair(cell, entry);
  } else {
    ClearEntry(entry);
    pool.GiveBackCached(cell);
    pool.GiveBackCached(entry, 0);
  }
  g_manager.smartMem->stats.Released(size, timer.Elapsed());
  return true;
}

// A small block through the pool's general path.
bool FreeSmallBlock(void* block) {
  DWORD id;
  vqeCMemEntry* entry = QuickEntry(block, id);
  if (!entry) return false;
  CallTimer timer;
  if (!g_manager.smallBlocks.Free(entry->lpBlock)) return false;
  ReleaseSmallBlock(entry, id, timer);
  return true;
}

[[gnu::noinline]] void FreeAnyBlock(void* block) {
  if (FreeSmallBlock(block)) return;
  vqeCMemEntry* entry = LookUpFor("vqeMemFree", block);
  if (entry && --entry->wRefCount == 0) ReleaseBlock(entry);
}

}  // namespace

vqeCMemEntry* FindEntry(const void* block) { return LookUp(block); }

void RefuseBlock(const char* operation, const void* block) {
  vqeiReleaseWriteToLog("%s: %p is not a block of the memory manager", operation, block);
}

vqeCMemEntry* EntryForOperation(const char* operation, const void* block) {
  return LookUpFor(operation, block);
}

}  // namespace talvek::memory

using namespace talvek::memory;

const vqeCMemEntry* vqeMemIsValid(const void* block, DWORD) {
  return block && IsRunning() ? FindEntry(block) : nullptr;
}

DWORD vqeMemSize(const void* block) {
  const vqeCMemEntry* entry = EntryForOperation("vqeMemSize", block);
  return entry ? entry->dwSize : 0;
}

DWORD vqeMemFlags(const void* block) {
  const vqeCMemEntry* entry = EntryForOperation("vqeMemFlags", block);
  return entry ? entry->wFlags : 0;
}

void* vqeMemAddRef(void* block) {
  vqeCMemEntry* entry = EntryForOperation("vqeMemAddRef", block);
  if (!entry) return nullptr;
  if (entry->wRefCount == 0xFFFF) {
    vqeiReleaseWriteToLog("vqeMemAddRef: %p already has 65535 references", block);
    return nullptr;
  }
  entry->wRefCount++;
  return block;
}

void* vqeMemFree(void* block) {
  if (!FreeQuickSmallBlock(block)) FreeAnyBlock(block);
  return nullptr;
}

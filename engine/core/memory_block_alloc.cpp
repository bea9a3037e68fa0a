// Allocating, reallocating and resizing blocks.
#include <algorithm>
#include <cstring>

#include "memory_blocks.h"
#include "memory_entries.h"
#include "memory_routines.h"

namespace talvek::memory {
namespace {

constexpr DWORD kDefaultReserve = 0xFFFFC;
constexpr uint64_t kMaxPages = 0xFFFF;  // the entry counts pages in 16 bits
constexpr DWORD kGrowthReserve = 0x40000;

struct Placement {
  BYTE* allocation = nullptr;  // what the allocator gave
  BYTE* block = nullptr;       // where the identifying word goes
  WORD allocator = 0;
  DWORD capacity = 0;  // bytes of caller data the block can hold in place
};

Placement Placed(void* allocation, WORD allocator, DWORD capacity) {
  Placement p;
  if (!allocation) return p;
  p.allocation = static_cast<BYTE*>(allocation);
  p.block = p.allocation + LeadOf(allocator);
  p.allocator = allocator;
  p.capacity = capacity;
  return p;
}

// Ordinary and lockable blocks try the cells, then the heap, then pages; reserving and
// discardable blocks always take pages (a discardable one commits only its identifying word).
Placement Place(DWORD kind, DWORD size, uint64_t pages) {
  Manager& m = g_manager;
  DWORD bytes = size + kIdBytes;
  DWORD reserve = static_cast<DWORD>(pages * 4096);
  if (kind == VQE_MEM_ORDINARY || kind == VQE_MEM_LOCKABLE) {
    if (void* cell = m.smartMem->Alloc(bytes, 0))
      return Placed(cell, VQE_MEM_SMARTMEM, CellPool::CellSizeFor(bytes) - kIdBytes);
    if (void* heap = m.systemHeap->Alloc(kLead + bytes, 0))
      return Placed(heap, VQE_MEM_SYSTEMHEAP, size);
  }
  // The reserve keeps `reserve` bytes from the identifying word on, past the lead.
  DWORD committed = kLead + (kind == VQE_MEM_DISCARDABLE ? kIdBytes : bytes);
  return Placed(m.virtualAlloc->Alloc(committed, kLead + reserve), VQE_MEM_VIRTUALALLOC,
                reserve - kIdBytes);
}

void Unplace(const Placement& p, uint64_t pages) {
  g_manager.allocators[p.allocator]->Free(p.allocation,
                                          static_cast<DWORD>(pages * 4096) + LeadOf(p.allocator));
}

// What the entry's aux word keeps, and whether the request can be served at all.
bool Settle(DWORD size, DWORD& kind, DWORD& aux, uint64_t& reserved) {
  reserved = size;
  if (kind == VQE_MEM_RESERVING && aux == 0) kind = VQE_MEM_ORDINARY;
  if (kind == VQE_MEM_RESERVING) {
    // A reserve smaller than the block could never be committed; the block's size wins.
    aux = std::max(aux == ALL_BITS ? kDefaultReserve : aux, size);
    reserved = aux;
  }
  if (kind == VQE_MEM_DISCARDABLE && aux != ALL_BITS && !ReloadRoutine(aux)) {
    vqeiReleaseWriteToLog("vqesidvqeMemAlloc: no reload routine number %u", aux);
    return false;
  }
  if ((reserved + kIdBytes + 4095) / 4096 > kMaxPages) {
    vqeiReleaseWriteToLog("vqesidvqeMemAlloc: %llu bytes are more than one block can hold",
                          static_cast<unsigned long long>(reserved));
    return false;
  }
  return true;
}

DWORD KindOfRequest(DWORD flags) {
  return flags == ALL_BITS ? VQE_MEM_ORDINARY : flags & VQE_MEM_FLAG_KIND;
}

bool IsKnownRequestKind(DWORD kind) { return kind >= VQE_MEM_ORDINARY && kind <= VQE_MEM_LOCKABLE; }

// Bytes a reallocation can carry over: a discardable target starts out discarded (its reload
// routine fills it), and a discarded source keeps only its first page.
DWORD CopyableBytes(const vqeCMemEntry* from, const vqeCMemEntry* to) {
  if (KindOf(to) == VQE_MEM_DISCARDABLE) return 0;
  DWORD bytes = std::min(from->dwSize, to->dwSize);
  if (IsDiscarded(from)) bytes = std::min<DWORD>(bytes, 4096 - SpanOf(from, 0));
  return bytes;
}

bool ResizeInPlace(vqeCMemEntry* entry, DWORD size) {
  if (size > entry->dwCapacity) return false;
  Allocator* allocator = AllocatorOf(entry);
  bool pages = AllocatorNumber(entry) == VQE_MEM_VIRTUALALLOC && !IsDiscarded(entry);
  if (pages && !allocator->Resize(AllocationOf(entry), SpanOf(entry, size),
                                  SpanOf(entry, entry->dwSize)))
    return false;
  allocator->stats.Resized(entry->dwSize, size);
  entry->dwSize = size;
  return true;
}

void* Reallocate(vqeCMemEntry* entry, DWORD size, DWORD flags, DWORD aux, LONG user) {
  DWORD kind = (flags == ALL_BITS ? entry->wFlags : flags) & VQE_MEM_FLAG_KIND;
  if (aux == ALL_BITS) aux = entry->dwAux;
  if (user == -1) user = entry->lUser;
  void* block = DataOf(entry);
  if (kind == VQE_MEM_RESERVING && KindOf(entry) == VQE_MEM_RESERVING) {
    DWORD reserved = static_cast<DWORD>(entry->wPages) * 4096;
    if (static_cast<uint64_t>(size) + kIdBytes <= reserved)
      return ResizeInPlace(entry, size) ? block : nullptr;
    aux = std::max<DWORD>(reserved + kGrowthReserve, size);
  }
  void* moved = vqesidvqeMemAlloc(size, kind, aux, user);
  if (!moved) return nullptr;
  std::memcpy(moved, block, CopyableBytes(entry, FindEntry(moved)));
  vqeMemFree(block);
  return moved;
}

}  // namespace
}  // namespace talvek::memory

using namespace talvek::memory;

namespace talvek::memory {
namespace {

constexpr DWORD kLargestSmallBlock = CellPool::kSmallBlocks.largest - kIdBytes;

// An ordinary or lockable block that fits a cell (ALL_BITS asks for an ordinary one).
bool IsSmallBlockRequest(DWORD size, DWORD flags) {
  DWORD kind = flags & VQE_MEM_FLAG_KIND;
  return size <= kLargestSmallBlock &&
         (flags == ALL_BITS || kind == VQE_MEM_ORDINARY || kind == VQE_MEM_LOCKABLE);
}

// What a small block's entry says beside its cell and capacity.
[[gnu::always_inline]] inline void FillSmallBlockEntry(vqeCMemEntry* entry, DWORD size,
                                                       DWORD flags, UINT aux, LONG user) {
  entry->dwSize = size;
  entry->dwAux = aux;
  entry->lUser = user;
  entry->wFlags = static_cast<WORD>(VQE_MEM_FLAG_FROM_POOL | VQE_MEM_SMARTMEM | KindOfRequest(flags));
  entry->wPages = 1;
  entry->wRefCount = 1;
  entry->wLockCount = 0;
}

// An ordinary or lockable block that fits a cell: no reserve, no allocator to choose, nothing
// to register. Nearly every request of a program is one, so it has a path of its own.
[[gnu::always_inline]] inline void* PlaceSmallBlock(vqeCMemEntry* entry, BYTE* cell, DWORD size,
                                                    DWORD flags, UINT aux, LONG user,
                                                    const CallTimer& timer) {
  DWORD id = EntryIdOf(entry);
  std::memcpy(cell, &id, sizeof id);
  entry->lpBlock = cell;
  entry->dwCapacity = CellPool::CellSizeFor(size + kIdBytes) - kIdBytes;
  FillSmallBlockEntry(entry, size, flags, aux, user);
  g_manager.smartMem->stats.Allocated(size, timer.Elapsed());
  return cell + kIdBytes;
}

// A small block from the pool's quick paths, or null with nothing changed: the cell and entry
// a free of the class kept together, or else both cells from the caches. No call on the way,
// and no check of the manager's state: the pool keeps no cells before it starts and after it
// stops.
[[gnu::always_inline]] inline void* AllocQuickSmallBlock(DWORD size, DWORD flags, UINT aux,
                                                         LONG user) {
  CellPool& pool = g_manager.smallBlocks;
  if (!IsSmallBlockRequest(size, flags)) return nullptr;
  DWORD cls = (size + kIdBytes - 1) / CellPool::kClassStep;
  if (pool.CanTakePair(cls)) {
    // The pair's cell still holds the entry's identifier, and the entry still its cell.
    CallTimer timer;
    auto* entry = static_cast<vqeCMemEntry*>(pool.TakePair(cls).companion);
    FillSmallBlockEntry(entry, size, flags, aux, user);
    g_manager.smartMem->stats.Allocated(size, timer.Elapsed());
    return static_cast<BYTE*>(entry->lpBlock) + kIdBytes;
  }
  if (!pool.CanTake(cls, true)) return nullptr;
  CallTimer timer;
  auto* entry = static_cast<vqeCMemEntry*>(pool.TakeCached(0));
  BYTE* cell = static_cast<BYTE*>(pool.TakeCached(cls));
  return PlaceSmallBlock(entry, cell, size, flags, aux, user, timer);
}

// A small block through the pool's general path (its caches, carving, the free stack, pages
// to commit); null sends the request down the general path of every block.
void* AllocSmallBlock(DWORD size, DWORD flags, UINT aux, LONG user) {
  CellPool& pool = g_manager.smallBlocks;
  if (!IsSmallBlockRequest(size, flags)) return nullptr;
  CallTimer timer;
  auto* entry = static_cast<vqeCMemEntry*>(pool.AllocInClass(0));
  if (!entry) return nullptr;
  BYTE* cell = static_cast<BYTE*>(pool.AllocInClass((size + kIdBytes - 1) / CellPool::kClassStep));
  if (!cell) {
    pool.Free(entry);
    return nullptr;
  }
  return PlaceSmallBlock(entry, cell, size, flags, aux, user, timer);
}

[[gnu::noinline]] void* AllocAnyBlock(DWORD size, DWORD flags, UINT aux, LONG user) {
  if (!IsRunning()) return nullptr;
  if (void* block = AllocSmallBlock(size, flags, aux, user)) return block;
  CallTimer timer;
  DWORD kind = KindOfRequest(flags);
  if (!IsKnownRequestKind(kind)) {
    vqeiReleaseWriteToLog("vqesidvqeMemAlloc: unknown block kind 0x%02X", kind);
    return nullptr;
  }
  uint64_t reserved;
  if (!Settle(size, kind, aux, reserved)) return nullptr;
  uint64_t pages = (reserved + kIdBytes + 4095) / 4096;
  DWORD id;
  vqeCMemEntry* entry = TakeEntry(id);
  if (!entry) return nullptr;
  Placement placed = Place(kind, size, pages);
  bool recorded = placed.block && (placed.allocator == VQE_MEM_SMARTMEM ||
                                   g_manager.outsideBlocks.Add(placed.block, id));
  if (!recorded) {
    if (placed.block) Unplace(placed, pages);
    ReturnEntry(entry, id);
    return nullptr;
  }
  std::memcpy(placed.block, &id, sizeof id);
  *entry = vqeCMemEntry{placed.block, size, aux, user,
                        static_cast<WORD>(entry->wFlags | placed.allocator | kind |
                                          (kind == VQE_MEM_DISCARDABLE ? VQE_MEM_FLAG_DISCARDED : 0)),
                        static_cast<WORD>(pages), 1, 0, placed.capacity};
  g_manager.allocators[placed.allocator]->stats.Allocated(size, timer.Elapsed());
  return DataOf(entry);
}

}  // namespace
}  // namespace talvek::memory

void* vqesidvqeMemAlloc(DWORD size, DWORD flags, UINT aux, LONG user) {
  if (void* block = AllocQuickSmallBlock(size, flags, aux, user)) return block;
  return AllocAnyBlock(size, flags, aux, user);
}

void* vqesidvqeMemAlloc(DWORD size, DWORD flags, vqeMemReloadProc reload, LONG user) {
  DWORD number = reload ? RegisterReloadRoutine(reload) : ALL_BITS;
  if (reload && number == ALL_BITS) {
    vqeiReleaseWriteToLog("vqesidvqeMemAlloc: too many reload routines");
    return nullptr;
  }
  return vqesidvqeMemAlloc(size, flags, number, user);
}

void* vqesidvqeMemReAlloc(void* block, DWORD size, DWORD flags, UINT aux, LONG user) {
  if (!block) return vqesidvqeMemAlloc(size, flags, aux, user);
  vqeCMemEntry* entry = EntryForOperation("vqesidvqeMemReAlloc", block);
  if (!entry) return nullptr;
  if (size == 0) return vqeMemFree(block);
  return Reallocate(entry, size, flags, aux, user);
}

void* vqeMemResize(void* block, DWORD size) {
  vqeCMemEntry* entry = EntryForOperation("vqeMemResize", block);
  return entry && ResizeInPlace(entry, size) ? block : nullptr;
}

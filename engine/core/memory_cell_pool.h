#pragma once
// A pool of fixed-size cells carved out of one large address reservation. Each size class owns
// one region; a page of the reservation is counted as committed only while a live cell or the
// class's free stack uses it, so the reservation itself costs address space only. A page whose
// count drops to 0 goes to a small bounded set of pages that stay backed (the platform's lazy
// decommit), so a class that keeps emptying and refilling a page makes no system call.
// In front of each class's free stack lies a small cache of the cells freed last; a cell there
// keeps its pages counted, so a free and the allocation that takes the cell again touch
// nothing but the cache (what a page counts is worked out on read). The cache spills into the
// stack when full and on a flush. In front of the cache, a class may keep a few pairs: a cell
// freed together with a companion cell of the first class (a small block and its entry), handed
// out together again. Those quick paths are inline below.
#include <cstddef>
#include <cstring>

#include "talvek/plat/vm_retained_pages.h"
#include "talvek/plat/win32.h"

namespace talvek::memory {

class CellPool {
 public:
  struct Shape {
    DWORD largest;      // the largest cell size served
    DWORD regionSize;   // bytes of address space per size class (a power of two)
    DWORD classCount;
    DWORD reservation;  // bytes reserved in one piece for all classes
    DWORD endGap;       // bytes left unused at each region's end: cells start at end - n * size
    DWORD retainedPages;  // pages given back that may stay backed (0: decommit at once)
  };
  // Small blocks carry a 4-byte word in front of the caller's data: with cells 4 bytes past an
  // 8-byte boundary, the data is 8-byte aligned.
  // Retained pages: a burst of 64 small blocks of mixed sizes empties up to one page per block
  // plus the pages of their entries; four such bursts (1 MB, under 2 % of the reservation) keep
  // a program that allocates in bursts free of system calls. Reference pointers are 32-byte
  // cells, 128 to a page, so 16 pages (64 KB) cover a churn of 2,048 of them.
  static constexpr Shape kSmallBlocks{1024, 0x200000, 32, 0x4000FFF, 4, 256};
  static constexpr Shape kReferencePointers{32, 0x1000000, 1, 0x1000FFF, 0, 16};
  static constexpr DWORD kClassStep = 32;  // class k holds cells of (k + 1) * 32 bytes
  static constexpr DWORD kStackOffset = 112;
  static constexpr DWORD kHeaderBytes = 28;
  static constexpr size_t kPage = 4096;
  static constexpr DWORD kMaxClasses = 32;

  // What the report tells of one class.
  struct ClassUse {
    DWORD cellSize;
    DWORD carved;
    DWORD capacity;
    DWORD live;
  };

  // Reserves the address space and the page counters; false when the system refuses.
  bool Create(const Shape& shape);
  // Gives back every page and the reservation; live cells vanish with it.
  void Destroy();
  bool IsCreated() const { return base_ != nullptr; }

  // A cell for `bytes` (1 .. largest; 0 counts as 1), or null when too large or the class is full.
  void* Alloc(DWORD bytes);
  // A cell of one class (below ClassCount()), or null when the class is full.
  void* AllocInClass(DWORD cls);
  // Returns a cell that Alloc handed out; false (cell kept) only when the stack page cannot
  // be committed.
  bool Free(void* cell);
  // The quick paths of AllocInClass and Free alone, the class's cache. CanTake: the cache of
  // class `cls` holds a cell, and with `withEntry` the first class's another (a block takes one
  // for its entry beside its cell); CanGiveBack: the cache of the cell's class has room for
  // it, and with `withEntry` the first class's for an entry. TakeCached and GiveBackCached
  // only after a true answer.
  bool CanTake(DWORD cls, bool withEntry = false) const {
    if (classes_[cls].cached == 0) return false;
    return !withEntry || classes_[0].cached > (cls == 0 ? 1u : 0u);
  }
  bool CanGiveBack(const void* cell, bool withEntry = false) const {
    const size_t cls = OffsetOf(cell) >> regionShift_;
    if (classes_[cls].cached == classes_[cls].cacheLimit) return false;
    return !withEntry || classes_[0].cached + (cls == 0 ? 1u : 0u) < classes_[0].cacheLimit;
  }
  void* TakeCached(DWORD cls);
  void GiveBackCached(void* cell) { GiveBackCached(cell, OffsetOf(cell) >> regionShift_); }
  void GiveBackCached(void* cell, size_t cls);

  // Pairs: a cell of any class freed together with a companion cell of the first class, both
  // handed out by this pool. Kept pairs are free to the engine and keep their pages counted, as
  // cached cells do; a class keeps as many as its cache holds (none in a pool that gives pages
  // back at once), the last kept comes out first, and a flush returns them to the caches.
  // TakePair only after CanTakePair; KeepPair only after CanKeepPair.
  struct Pair {
    BYTE* cell;
    void* companion;
  };
  bool CanTakePair(DWORD cls) const { return kept_[cls] != 0; }
  bool CanKeepPair(const void* cell) const {
    const size_t cls = OffsetOf(cell) >> regionShift_;
    return kept_[cls] < classes_[cls].cacheLimit;
  }
  Pair TakePair(DWORD cls);
  void KeepPair(void* cell, void* companion);
  DWORD KeptPairs(int cls) const { return kept_[cls]; }

  bool Contains(const void* address) const { return OffsetOf(address) < reservation_; }
  // True when every byte lies on a page of the pool that is backed and counted (live cells,
  // cached cells or stack slots on it): reading it cannot fault (no system call).
  bool IsReadable(const void* address, size_t bytes) const;
  // The same answer for bytes on one page; false also where only IsReadable can tell.
  bool IsQuicklyReadable(const void* address, size_t bytes) const {
    const size_t offset = OffsetOf(address);
    return offset < reservation_ && offset % kPage + bytes <= kPage && pageCounts_[offset / kPage] != 0;
  }
  // The same for a 4-byte word at a multiple of 4 from the base (it never crosses a page).
  bool IsWordQuicklyReadable(const void* address) const {
    const size_t offset = OffsetOf(address);
    return offset < reservation_ && offset % 4 == 0 && pageCounts_[offset / kPage] != 0;
  }
  // The class whose region holds the address, or -1.
  int ClassOf(const void* address) const {
    if (!Contains(address)) return -1;
    size_t cls = OffsetOf(address) >> regionShift_;
    return cls < classCount_ ? static_cast<int>(cls) : -1;
  }
  // True when the address is the start of a cell carved so far (live or on the free stack).
  bool IsCarvedCell(const void* address) const;
  // The same for a cell of the first class at an offset that is a whole number of 32-byte
  // steps from its region's end.
  bool IsCarvedEntryOffset(size_t offset) const {
    const Region& region = classes_[0];
    return offset < region.end && offset >= region.end - size_t{region.carved} * kClassStep;
  }
  DWORD CellSize(int cls) const { return (static_cast<DWORD>(cls) + 1) * kClassStep; }
  // The size of the cell that serves `bytes` (1 .. largest).
  static constexpr DWORD CellSizeFor(DWORD bytes) {
    return (bytes + kClassStep - 1) / kClassStep * kClassStep;
  }
  DWORD Capacity(int cls) const;
  // False when the class was never used.
  bool Usage(int cls, ClassUse& use) const;
  DWORD ClassCount() const { return classCount_; }
  BYTE* Base() const { return base_; }
  // Live cells and stack pages on the address's page (cached cells and kept pairs are free:
  // not counted).
  BYTE PageCount(const void* address) const;
  // Cells of a class waiting in its cache, and the most it holds.
  DWORD CachedCells(int cls) const { return classes_[cls].cached; }
  DWORD CacheLimit(int cls) const { return classes_[cls].cacheLimit; }

  // Pages whose count is 0 but which the set keeps backed, and the most there may be.
  size_t RetainedPages() const { return retained_.Count(); }
  size_t RetainedBound() const { return retained_.Bound(); }
  // True for a page whose count is 0 but which is still backed: in the set, or held by
  // cached cells and kept pairs alone.
  bool IsRetained(const void* address) const;
  // Returns every kept pair to the caches, spills every cache into its stack and gives every
  // page whose count is then 0 back to the system now; false when a page could not be
  // committed or given back.
  bool FlushRetainedPages();

 private:
  // The state of a class region (positions are offsets from the region start). The region
  // keeps room for it in front of its free stack, but it lives here: the regions lie 2 MB
  // apart, so headers kept in them would all share one cache set.
  struct alignas(32) Region {
    DWORD end;
    DWORD cellSize;  // 0 until the class is first used
    DWORD stack;
    DWORD stacked;  // cells on the free stack in the region
    DWORD carved;
    DWORD capacity;
    DWORD cached;      // cells in the class's cache
    DWORD cacheLimit;  // 0 until the class is first used
    bool IsOpen() const { return cellSize != 0; }
  };
  static_assert(sizeof(Region) == 32);
  // The cache holds up to kCacheBytes of cells, at least kMinCachedCells and at most
  // kCachedCells: a whole burst of entries (each block allocated takes one beside its cell),
  // a few of the largest cells; a class keeps as many pairs. Both together keep at most 16 KB
  // of cells and 4 KB of companions of a class backed: 640 KB for all 32 classes.
  static constexpr DWORD kCachedCells = 128;
  static constexpr DWORD kMinCachedCells = 8;
  static constexpr DWORD kCacheBytes = 8192;
  // A kept pair: the offsets of its cell and companion from the pool's base.
  struct KeptPair {
    DWORD cell;
    DWORD companion;
  };
  // Every cell carved is live, on the stack, in the cache or kept in a pair (a cell of the
  // first class also as the companion of a pair of any class).
  DWORD LiveCells(size_t cls) const;
  DWORD KeptCompanions() const;

  BYTE* RegionStart(size_t cls) const { return base_ + (cls << regionShift_); }
  Region* OpenClass(int cls);
  // The general paths behind the inline ones: new classes and carving, the free stack and its
  // page boundaries, pages to commit or give back.
  void* AllocAnyway(DWORD cls);
  bool FreeAnyway(BYTE* cell);
  void* PopFreeCell(Region& region, BYTE* start);
  // Moves the oldest `count` cached cells to the stack; how many moved (fewer when a stack
  // page cannot be committed).
  DWORD SpillCache(size_t cls, DWORD count);
  // Returns the class's kept pairs to the caches; false when a stack page could not be
  // committed (the pairs not yet returned stay kept).
  bool ReturnKeptPairs(size_t cls);
  // Puts a cell on the stack; false (nothing changed) when the stack page cannot be committed.
  bool PushOnStack(size_t cls, BYTE* cell);
  // Free cells that still hold the page: cached cells of its class and cells of its class
  // kept in pairs (of the first class: also companions) that lie on it.
  DWORD HeldFreeCellsOn(size_t page) const;
  bool CountUp(const BYTE* address, size_t bytes);
  void CountDown(const BYTE* address, size_t bytes);
  // Backs a page whose count is about to leave 0; gives up one whose count reached 0.
  bool BackPage(size_t page);
  void GiveUpPage(size_t page);
  // The distance from the base; any address outside the reservation (or any address at all
  // while there is none: the reservation's size is then 0) gives an offset past its end.
  size_t OffsetOf(const void* address) const {
    return reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(base_);
  }
  bool ArePagesReadable(size_t first, size_t last) const;
  size_t PageIndex(const BYTE* address) const {
    return static_cast<size_t>(address - base_) / kPage;
  }
  bool IsHeaderPage(size_t page) const;

  DWORD smallest_ = 0;
  DWORD largest_ = 0;
  DWORD regionSize_ = 0;
  DWORD regionShift_ = 0;  // region sizes are powers of two: the class is a shift away
  DWORD endGap_ = 0;
  BYTE* base_ = nullptr;
  size_t reservation_ = 0;
  BYTE* pageCounts_ = nullptr;  // one per 4096-byte page: live and cached cells, stack pages
  plat::vm::RetainedPages retained_;
  Region classes_[kMaxClasses] = {};
  // Per class, the cells freed last (oldest first): offsets from the pool's base.
  DWORD cache_[kMaxClasses][kCachedCells] = {};
  // Per class, the pairs kept (the last kept on top) and how many.
  KeptPair pairs_[kMaxClasses][kCachedCells] = {};
  DWORD kept_[kMaxClasses] = {};
  DWORD classCount_ = 0;
  DWORD firstClass_ = 0;
};

inline void* CellPool::Alloc(DWORD bytes) {
  if (bytes > largest_ || !base_) return nullptr;
  DWORD cls = bytes == 0 ? 0 : (bytes - 1) / kClassStep;
  if (cls >= classCount_) return nullptr;
  return AllocInClass(cls);
}

// Nearly every call takes a cell freed a moment ago or frees one that will soon be taken
// again: the class's cache serves both with no page to count and no call.
[[gnu::always_inline]] inline void* CellPool::TakeCached(DWORD cls) {
  const DWORD cached = --classes_[cls].cached;
  return base_ + cache_[cls][cached];
}

[[gnu::always_inline]] inline void CellPool::GiveBackCached(void* cell, size_t cls) {
  cache_[cls][classes_[cls].cached++] = static_cast<DWORD>(OffsetOf(cell));
}

[[gnu::always_inline]] inline CellPool::Pair CellPool::TakePair(DWORD cls) {
  const KeptPair& pair = pairs_[cls][--kept_[cls]];
  return Pair{base_ + pair.cell, base_ + pair.companion};
}

[[gnu::always_inline]] inline void CellPool::KeepPair(void* cell, void* companion) {
  const size_t cls = OffsetOf(cell) >> regionShift_;
  pairs_[cls][kept_[cls]++] =
      KeptPair{static_cast<DWORD>(OffsetOf(cell)), static_cast<DWORD>(OffsetOf(companion))};
}

inline void* CellPool::AllocInClass(DWORD cls) {
  return CanTake(cls) ? TakeCached(cls) : AllocAnyway(cls);
}

inline bool CellPool::Free(void* cell) {
  if (!CanGiveBack(cell)) return FreeAnyway(static_cast<BYTE*>(cell));
  GiveBackCached(cell);
  return true;
}

inline bool CellPool::IsReadable(const void* address, size_t bytes) const {
  const size_t offset = OffsetOf(address);
  if (bytes == 0 || offset >= reservation_ || bytes > reservation_ - offset) return false;
  const size_t first = offset / kPage;
  const size_t last = (offset + bytes - 1) / kPage;
  return IsQuicklyReadable(address, bytes) || ArePagesReadable(first, last);
}

inline bool CellPool::IsCarvedCell(const void* address) const {
  int cls = ClassOf(address);
  if (cls < 0) return false;
  size_t offset = static_cast<size_t>(static_cast<const BYTE*>(address) - RegionStart(cls));
  const Region& region = classes_[cls];
  if (!region.IsOpen()) return false;
  DWORD cell = region.cellSize;
  size_t lowest = region.end - static_cast<size_t>(region.carved) * cell;
  if (offset < lowest || offset >= region.end) return false;
  size_t distance = region.end - offset;
  // Most lookups are of 32-byte cells (entries, reference pointers): spare them the division.
  return (cell & (cell - 1)) == 0 ? (distance & (cell - 1)) == 0 : distance % cell == 0;
}

}  // namespace talvek::memory

#pragma once
// A pool of fixed-size cells carved out of one large address reservation. Each size class owns
// one region; a page of the reservation is counted as committed only while a live cell or the
// class's free stack uses it, so the reservation itself costs address space only. A page whose
// count drops to 0 goes to a small bounded set of pages that stay backed (the platform's lazy
// decommit), so a class that keeps emptying and refilling a page makes no system call. The
// paths every allocation takes are inline below.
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
  // The quick paths of AllocInClass and Free alone: null or false (nothing changed) where
  // the general path is needed.
  void* TryTake(DWORD cls);
  bool TryGiveBack(void* cell);
  // Returns a cell that Alloc handed out; false (cell kept) only when the stack page cannot
  // be committed.
  bool Free(void* cell);

  bool Contains(const void* address) const { return OffsetOf(address) < reservation_; }
  // True when every byte lies on a committed page of the pool (no system call).
  bool IsReadable(const void* address, size_t bytes) const;
  // The same answer for bytes on one page in use; false also where only IsReadable can tell.
  bool IsQuicklyReadable(const void* address, size_t bytes) const {
    const size_t offset = OffsetOf(address);
    return offset < reservation_ && offset % kPage + bytes <= kPage && pageCounts_[offset / kPage] != 0;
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
  BYTE PageCount(const void* address) const;

  // Pages whose count is 0 but which are still backed, and the most there may be.
  size_t RetainedPages() const { return retained_.Count(); }
  size_t RetainedBound() const { return retained_.Bound(); }
  bool IsRetained(const void* address) const;
  // Gives every retained page back to the system now.
  bool FlushRetainedPages() { return retained_.Flush(); }

 private:
  // The state of a class region (positions are offsets from the region start). The region
  // keeps room for it in front of its free stack, but it lives here: the regions lie 2 MB
  // apart, so headers kept in them would all share one cache set. For the same reason the top
  // of each free stack is kept here too: the stacks all start 112 bytes into their regions, and
  // a pop or push there would miss the cache on every call. The stack's slots in the region are
  // written only when this part overflows; its pages are counted as if every slot were written.
  // The top holds a whole burst of entries (a block allocated takes one beside its cell), so a
  // program that allocates and frees some dozens of blocks at a time stays on the quick paths.
  // The live cells are not counted but worked out: every cell carved is live or on the stack.
  static constexpr DWORD kHotSlots = 128;
  struct alignas(32) Region {
    DWORD end;
    DWORD cellSize;  // 0 until the class is first used
    DWORD stack;
    DWORD stacked;  // cells on the free stack: in the region's slots, then the hot ones
    DWORD carved;
    DWORD capacity;
    DWORD hot;  // how many of the top stack entries are in hotSlots_ (oldest first)
    bool IsOpen() const { return cellSize != 0; }
  };
  static_assert(sizeof(Region) == 32);
  static DWORD LiveCells(const Region& region) { return region.carved - region.stacked; }

  BYTE* RegionStart(size_t cls) const { return base_ + (cls << regionShift_); }
  DWORD* HotSlots(const Region& region) { return hotSlots_[&region - classes_]; }
  Region* OpenClass(int cls);
  // The general paths behind the inline ones: new classes and carving, the stack's page
  // boundaries and its slots in the region, pages to commit or give back.
  void* AllocAnyway(DWORD cls);
  bool FreeAnyway(BYTE* cell);
  void* PopFreeCell(Region& region, BYTE* start);
  void PushFreeCell(Region& region, BYTE* start, BYTE* cell);
  void SpillHotSlots(Region& region, BYTE* start);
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
  BYTE* pageCounts_ = nullptr;  // one per 4096-byte page: live cells and stack pages on it
  plat::vm::RetainedPages retained_;
  Region classes_[kMaxClasses] = {};
  // Per class, the top of its free stack: offsets from the pool's base.
  DWORD hotSlots_[kMaxClasses][kHotSlots] = {};
  DWORD classCount_ = 0;
  DWORD firstClass_ = 0;
};

inline void* CellPool::Alloc(DWORD bytes) {
  if (bytes > largest_ || !base_) return nullptr;
  DWORD cls = bytes == 0 ? 0 : (bytes - 1) / kClassStep;
  if (cls >= classCount_) return nullptr;
  return AllocInClass(cls);
}

// Nearly every call pops a recently freed cell or pushes one: those paths make no call, so
// that their callers need not either (a page to take back or give up moves in or out of the
// set of retained pages). The general paths serve the rest: new classes and carving, pages
// that need a system call, the stack's slots in the region and its page boundaries, cells
// across two pages. (The members are read into locals first: a store to a page counter, a
// byte, may alias any of them.)
[[gnu::always_inline]] inline void* CellPool::TryTake(DWORD cls) {
  Region& region = classes_[cls];
  const DWORD hot = region.hot;
  const DWORD stacked = region.stacked;
  if (hot == 0 || (kStackOffset + 4 * (stacked - 1)) % kPage == 0) return nullptr;
  const size_t offset = hotSlots_[cls][hot - 1];
  if (offset % kPage + region.cellSize > kPage) return nullptr;
  BYTE* const counts = pageCounts_;
  BYTE* const cell = base_ + offset;
  const size_t page = offset / kPage;
  if (counts[page] == 0 && !retained_.TryCommit(base_ + page * kPage)) return nullptr;
  region.hot = hot - 1;
  region.stacked = stacked - 1;
  counts[page]++;
  return cell;
}

[[gnu::always_inline]] inline bool CellPool::TryGiveBack(void* address) {
  BYTE* const counts = pageCounts_;
  const size_t offset = static_cast<size_t>(static_cast<BYTE*>(address) - base_);
  const size_t cls = offset >> regionShift_;
  Region& region = classes_[cls];
  const DWORD hot = region.hot;
  const DWORD stacked = region.stacked;
  const size_t page = offset / kPage;
  if (hot == kHotSlots || (kStackOffset + 4 * stacked) % kPage == 0 ||
      offset % kPage + region.cellSize > kPage)
    return false;
  if (counts[page] == 1 && !retained_.TryDecommit(base_ + page * kPage)) return false;
  hotSlots_[cls][hot] = static_cast<DWORD>(offset);
  region.hot = hot + 1;
  region.stacked = stacked + 1;
  counts[page]--;
  return true;
}

inline void* CellPool::AllocInClass(DWORD cls) {
  if (void* cell = TryTake(cls)) return cell;
  return AllocAnyway(cls);
}

[[gnu::always_inline]] inline bool CellPool::Free(void* address) {
  return TryGiveBack(address) || FreeAnyway(static_cast<BYTE*>(address));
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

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
  // Returns a cell that Alloc handed out; false (cell kept) only when the stack page cannot
  // be committed.
  bool Free(void* cell);

  bool Contains(const void* address) const {
    const BYTE* at = static_cast<const BYTE*>(address);
    return base_ && at >= base_ && static_cast<size_t>(at - base_) < reservation_;
  }
  // True when every byte lies on a committed page of the pool (no system call).
  bool IsReadable(const void* address, size_t bytes) const;
  // The class whose region holds the address, or -1.
  int ClassOf(const void* address) const {
    if (!Contains(address)) return -1;
    size_t cls = static_cast<size_t>(static_cast<const BYTE*>(address) - base_) >> regionShift_;
    return cls < classCount_ ? static_cast<int>(cls) : -1;
  }
  // True when the address is the start of a cell carved so far (live or on the free stack).
  bool IsCarvedCell(const void* address) const;
  DWORD CellSize(int cls) const { return (static_cast<DWORD>(cls) + 1) * kClassStep; }
  DWORD Capacity(int cls) const;
  // False when the class was never used.
  bool Usage(int cls, ClassUse& use) const;
  DWORD ClassCount() const { return classCount_; }
  BYTE* Base() const { return base_; }
  // Where cells start within a 32-byte step: the end gap moves every cell the same way.
  DWORD CellPhase() const { return (kClassStep - endGap_) % kClassStep; }
  BYTE PageCount(const void* address) const;

  // Pages whose count is 0 but which are still backed, and the most there may be.
  size_t RetainedPages() const { return retained_.Count(); }
  size_t RetainedBound() const { return retained_.Bound(); }
  bool IsRetained(const void* address) const;
  // Gives every retained page back to the system now.
  bool FlushRetainedPages() { return retained_.Flush(); }

 private:
  // The state of a class region: seven 32-bit words (positions are offsets from the region
  // start). The region keeps room for them in front of its free stack, but they live here: the
  // regions lie 2 MB apart, so headers kept in them would all share one cache set. For the same
  // reason the top of each free stack is kept here too: the stacks all start 112 bytes into
  // their regions, and a pop or push there would miss the cache on every call. The stack's
  // slots in the region are written only when this part overflows; its pages are counted as if
  // every slot were written.
  static constexpr DWORD kHotSlots = 8;
  struct Region {
    DWORD end;
    DWORD cellSize;
    DWORD stack;
    DWORD stacked;  // cells on the free stack: in the region's slots, then the hot ones
    DWORD carved;
    DWORD capacity;
    DWORD live;
    bool open;  // false until the class is first used
    DWORD hot;  // how many of the top stack entries are in hotSlots (oldest first)
    DWORD hotSlots[kHotSlots];
  };

  BYTE* RegionStart(size_t cls) const { return base_ + (cls << regionShift_); }
  Region* OpenClass(int cls);
  void* PopFreeCell(Region& region, BYTE* start);
  void PushFreeCell(Region& region, BYTE* start, DWORD offset);
  void SpillHotSlots(Region& region, BYTE* start);
  bool CountUp(const BYTE* address, size_t bytes);
  void CountDown(const BYTE* address, size_t bytes);
  bool CommitPage(size_t page) {
    if (retained_.Commit(base_ + page * kPage)) return true;
    pageCounts_[page]--;
    return false;
  }
  void DecommitPage(size_t page) { retained_.Decommit(base_ + page * kPage); }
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
  DWORD classCount_ = 0;
  DWORD firstClass_ = 0;
};

inline bool CellPool::CountUp(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page) {
    if (pageCounts_[page]++ != 0 || CommitPage(page)) continue;
    if (page > first) CountDown(base_ + first * kPage, (page - first) * kPage);
    return false;
  }
  return true;
}

inline void CellPool::CountDown(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page)
    if (--pageCounts_[page] == 0) DecommitPage(page);
}

// The top of the free stack; its pages are counted up before the stack gives it away, so a
// failed commit leaves the pool as it was.
inline void* CellPool::PopFreeCell(Region& region, BYTE* start) {
  DWORD slot = region.stack + 4 * (region.stacked - 1);
  DWORD offset;
  if (region.hot > 0)
    offset = region.hotSlots[region.hot - 1];
  else
    std::memcpy(&offset, start + slot, sizeof offset);
  BYTE* cell = start + offset;
  if (!CountUp(cell, region.cellSize)) return nullptr;
  if (region.hot > 0) region.hot--;
  region.stacked--;
  if (slot % kPage == 0) CountDown(start + slot, sizeof offset);
  return cell;
}

inline void CellPool::PushFreeCell(Region& region, BYTE* start, DWORD offset) {
  if (region.hot == kHotSlots) SpillHotSlots(region, start);
  region.hotSlots[region.hot++] = offset;
  region.stacked++;
}

inline void* CellPool::Alloc(DWORD bytes) {
  if (!base_ || bytes > largest_) return nullptr;
  DWORD cls = bytes == 0 ? 0 : (bytes - 1) / kClassStep;
  if (cls >= classCount_) return nullptr;
  Region* region = classes_[cls].open ? &classes_[cls] : OpenClass(static_cast<int>(cls));
  if (!region) return nullptr;
  BYTE* start = RegionStart(cls);
  void* cell = nullptr;
  if (region->stacked > 0) {
    cell = PopFreeCell(*region, start);
  } else if (region->carved < region->capacity) {
    BYTE* next = start + region->end - (region->carved + 1) * region->cellSize;
    if (!CountUp(next, region->cellSize)) return nullptr;
    region->carved++;
    cell = next;
  }
  if (cell) region->live++;
  return cell;
}

inline bool CellPool::Free(void* address) {
  BYTE* cell = static_cast<BYTE*>(address);
  size_t cls = static_cast<size_t>(cell - base_) >> regionShift_;
  Region& region = classes_[cls];
  BYTE* start = RegionStart(cls);
  DWORD slot = region.stack + 4 * region.stacked;
  if (slot % kPage == 0 && !CountUp(start + slot, 4)) return false;
  PushFreeCell(region, start, static_cast<DWORD>(cell - start));
  region.live--;
  CountDown(cell, region.cellSize);
  return true;
}

inline bool CellPool::IsReadable(const void* address, size_t bytes) const {
  const BYTE* at = static_cast<const BYTE*>(address);
  if (bytes == 0 || !Contains(at) || !Contains(at + bytes - 1)) return false;
  for (size_t page = PageIndex(at); page <= PageIndex(at + bytes - 1); ++page)
    if (pageCounts_[page] == 0 && !IsHeaderPage(page)) return false;
  return true;
}

inline bool CellPool::IsCarvedCell(const void* address) const {
  int cls = ClassOf(address);
  if (cls < 0 || !classes_[cls].open) return false;
  const Region& region = classes_[cls];
  size_t offset = static_cast<const BYTE*>(address) - RegionStart(cls);
  DWORD cell = region.cellSize;
  size_t lowest = region.end - static_cast<size_t>(region.carved) * cell;
  if (offset < lowest || offset >= region.end) return false;
  size_t distance = region.end - offset;
  // Most lookups are of 32-byte cells (entries, reference pointers): spare them the division.
  return (cell & (cell - 1)) == 0 ? (distance & (cell - 1)) == 0 : distance % cell == 0;
}

}  // namespace talvek::memory

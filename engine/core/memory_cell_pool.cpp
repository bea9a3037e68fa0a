/*
 * Hands out fixed-size cells from one reserved address range split into equal power-of-two
 * regions, one per size class; class 0 also holds the companion cells of kept pairs. Each region
 * carves cells downward from near its end and stacks freed cells as 4-byte offsets that grow
 * upward from its first page. A per-class cache and kept cell-and-companion pairs hold recently
 * freed cells before they reach the stack. One byte per page counts the cells and stack pages
 * using it: a page is backed through retained_ when its count leaves zero and given up when the
 * count returns to zero. Create must come first, and Destroy undoes any state, including a
 * half-built one.
 */
#include "memory_cell_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "talvek/plat/vm.h"

namespace talvek::memory {

// A second call on a live pool keeps the first shape. The region size must be a power of two so
// that shifting an offset by regionShift_ gives its class; any failure after reserving is undone
// through Destroy.
bool CellPool::Create(const Shape& shape) {
  if (base_) return true;
  if (shape.classCount > kMaxClasses || (shape.regionSize & (shape.regionSize - 1)) != 0)
    return false;
  largest_ = shape.largest;
  regionSize_ = shape.regionSize;
  regionShift_ = static_cast<DWORD>(__builtin_ctz(shape.regionSize));
  classCount_ = shape.classCount;
  reservation_ = shape.reservation;
  endGap_ = shape.endGap;
  for (Region& region : classes_) region = Region{};
  for (DWORD& kept : kept_) kept = 0;
  base_ = static_cast<BYTE*>(plat::vm::Reserve(reservation_));
  pageCounts_ = static_cast<BYTE*>(std::calloc((reservation_ + kPage - 1) / kPage, 1));
  if (base_ && pageCounts_ && retained_.Cover(base_, reservation_, shape.retainedPages)) return true;
  Destroy();
  return false;
}

void CellPool::Destroy() {
  retained_.Uncover();
  if (base_) plat::vm::Release(base_, reservation_);
  std::free(pageCounts_);
  base_ = nullptr;
  reservation_ = 0;
  pageCounts_ = nullptr;
  for (Region& region : classes_) region = Region{};
  for (DWORD& kept : kept_) kept = 0;
}

// Every cell that could exist needs a 4-byte stack slot, so those slots come out of the region
// first. For a 65536-byte region, a 64-byte header and 16-byte cells this gives 4092 slots and
// (65536 - 16368 - 64) / 16 = 3069 cells.
DWORD CellPool::Capacity(int cls) const {
  DWORD cell = CellSize(cls);
  DWORD stackSlots = (regionSize_ - kHeaderBytes) / cell;
  return (regionSize_ - 4 * stackSlots - kHeaderBytes) / cell;
}

// The first page is committed directly, without a page count, which is why IsHeaderPage treats it
// as readable.
CellPool::Region* CellPool::OpenClass(int cls) {
  // The first page holds the header area and the start of the free stack.
  if (!plat::vm::Commit(RegionStart(cls), kPage)) return nullptr;
  Region* region = &classes_[cls];
  DWORD cellSize = CellSize(cls);
  // A pool that gives pages back at once keeps no cells that would hold them.
  DWORD cacheLimit = retained_.Bound() == 0
                         ? 0
                         : std::clamp(kCacheBytes / cellSize, kMinCachedCells, kCachedCells);
  *region = Region{regionSize_ - endGap_, cellSize, kStackOffset, 0, 0, Capacity(cls), 0, cacheLimit};
  return region;
}

// The top of the free stack; its pages are counted up before the stack gives it away, so a
// failed commit leaves the pool as it was.
void* CellPool::PopFreeCell(Region& region, BYTE* start) {
  // Slots are offsets from the region start, and the top of the stack is slot stacked - 1.
  DWORD slot = region.stack + 4 * (region.stacked - 1);
  DWORD offset;
  std::memcpy(&offset, start + slot, sizeof offset);
  BYTE* cell = start + offset;
  if (!CountUp(cell, region.cellSize)) return nullptr;
  region.stacked--;
  // A slot at a page start is the one that counted its stack page up in PushOnStack, so popping it
  // lets that page go.
  if (slot % kPage == 0) CountDown(start + slot, sizeof(DWORD));
  return cell;
}

// The cache is empty: the cell comes from the stack or is carved.
void* CellPool::AllocAnyway(DWORD cls) {
  Region* region = classes_[cls].IsOpen() ? &classes_[cls] : OpenClass(static_cast<int>(cls));
  if (!region) return nullptr;
  BYTE* start = RegionStart(cls);
  // Freed cells are reused before new ones are carved; with an empty stack and carved at capacity
  // the class is full.
  if (region->stacked > 0) return PopFreeCell(*region, start);
  if (region->carved == region->capacity) return nullptr;
  // Cells are carved downward: the first at end - cellSize, the second at end - 2 * cellSize.
  BYTE* next = start + region->end - (region->carved + 1) * region->cellSize;
  if (!CountUp(next, region->cellSize)) return nullptr;
  region->carved++;
  return next;
}

// The cache is full (or there is none): its older half goes to the stack first.
bool CellPool::FreeAnyway(BYTE* cell) {
  size_t offset = static_cast<size_t>(cell - base_);
  size_t cls = offset >> regionShift_;
  Region& region = classes_[cls];
  if (!region.IsOpen()) return false;
  // Spilling cached - cached / 2 moves the older half, rounded up (7 cached: 4 go, 3 stay). With
  // no cache, or when spilling stops early and leaves the cache full, the cell goes straight to
  // the stack.
  SpillCache(cls, region.cached - region.cached / 2);
  if (region.cached == region.cacheLimit) return PushOnStack(cls, cell);
  // Cache entries are offsets from base_, while stack slots are offsets from the region start.
  cache_[cls][region.cached++] = static_cast<DWORD>(offset);
  return true;
}

// The cell goes on the stack (counting up the stack's page when it starts a new one) and
// stops holding its pages.
bool CellPool::PushOnStack(size_t cls, BYTE* cell) {
  Region& region = classes_[cls];
  BYTE* start = RegionStart(cls);
  DWORD slot = region.stack + 4 * region.stacked;
  // The stack page is counted up before anything is written, so a refused commit leaves the stack
  // unchanged.
  if (slot % kPage == 0 && !CountUp(start + slot, sizeof(DWORD))) return false;
  DWORD offset = static_cast<DWORD>(cell - start);
  std::memcpy(start + slot, &offset, sizeof offset);
  region.stacked++;
  CountDown(cell, region.cellSize);
  return true;
}

DWORD CellPool::SpillCache(size_t cls, DWORD count) {
  Region& region = classes_[cls];
  DWORD* cache = cache_[cls];
  DWORD moved = 0;
  while (moved < count && PushOnStack(cls, base_ + cache[moved])) ++moved;
  std::memmove(cache, cache + moved, (region.cached - moved) * sizeof(DWORD));
  region.cached -= moved;
  return moved;
}

// Kept pairs go back as two frees, the companion first. Should a stack page be refused
// between the two, the pair's cell stays counted as live until the pool goes.
bool CellPool::ReturnKeptPairs(size_t cls) {
  while (kept_[cls] > 0) {
    const KeptPair pair = pairs_[cls][kept_[cls] - 1];
    // A failed companion free returns while the pair is still kept, so a later call can try it
    // again.
    if (!Free(base_ + pair.companion)) return false;
    --kept_[cls];
    if (!Free(base_ + pair.cell)) return false;
  }
  return true;
}

namespace {

// A 48-byte cell at offset 4080 ends at 4127, so it lies on pages 0 and 1.
bool LiesOn(DWORD offset, DWORD cellSize, size_t page) {
  return offset / CellPool::kPage <= page && page <= (offset + cellSize - 1) / CellPool::kPage;
}

}  // namespace

DWORD CellPool::HeldFreeCellsOn(size_t page) const {
  // Cached and kept cells still hold their page counts, so this counts how many of a page's counts
  // belong to free cells. Class 0 also counts the companions kept by every class.
  size_t cls = (page * kPage) >> regionShift_;
  if (cls >= classCount_) return 0;
  const Region& region = classes_[cls];
  DWORD cells = 0;
  for (DWORD i = 0; i < region.cached; ++i) cells += LiesOn(cache_[cls][i], region.cellSize, page);
  for (DWORD i = 0; i < kept_[cls]; ++i) cells += LiesOn(pairs_[cls][i].cell, region.cellSize, page);
  if (cls != 0) return cells;
  for (size_t owner = 0; owner < classCount_; ++owner)
    for (DWORD i = 0; i < kept_[owner]; ++i)
      cells += LiesOn(pairs_[owner][i].companion, region.cellSize, page);
  return cells;
}

bool CellPool::FlushRetainedPages() {
  bool spilled = true;
  // The call comes first so that every class is still tried after one has failed.
  for (size_t cls = 0; cls < classCount_; ++cls) spilled = ReturnKeptPairs(cls) && spilled;
  for (size_t cls = 0; cls < classCount_; ++cls) {
    SpillCache(cls, classes_[cls].cached);
    spilled = spilled && classes_[cls].cached == 0;
  }
  // Retained pages are flushed even when some cells could not be spilled.
  bool flushed = retained_.Flush();
  return spilled && flushed;
}

bool CellPool::ArePagesReadable(size_t first, size_t last) const {
  for (size_t page = first; page <= last; ++page)
    if (pageCounts_[page] == 0 && !IsHeaderPage(page)) return false;
  return true;
}

bool CellPool::IsHeaderPage(size_t page) const {
  size_t offset = page * kPage;
  size_t cls = offset >> regionShift_;
  return (offset & (regionSize_ - 1)) == 0 && cls < classCount_ && classes_[cls].IsOpen();
}

bool CellPool::Usage(int cls, ClassUse& use) const {
  if (!base_ || cls < 0 || static_cast<DWORD>(cls) >= classCount_ || !classes_[cls].IsOpen())
    return false;
  const Region& region = classes_[cls];
  use = ClassUse{region.cellSize, region.carved, region.capacity, LiveCells(cls)};
  return true;
}

DWORD CellPool::LiveCells(size_t cls) const {
  const Region& region = classes_[cls];
  // For example, 10 carved, 3 stacked, 2 cached and 1 kept leave 4 live.
  DWORD free = region.stacked + region.cached + kept_[cls] + (cls == 0 ? KeptCompanions() : 0);
  return region.carved - free;
}

DWORD CellPool::KeptCompanions() const {
  DWORD companions = 0;
  for (size_t cls = 0; cls < classCount_; ++cls) companions += kept_[cls];
  return companions;
}

bool CellPool::IsRetained(const void* address) const {
  if (!Contains(address)) return false;
  size_t page = PageIndex(static_cast<const BYTE*>(address));
  if (retained_.Holds(base_ + page * kPage)) return true;
  // A page whose every count belongs to a free cached or kept cell is as good as retained; a zero
  // count does not qualify.
  return pageCounts_[page] != 0 && pageCounts_[page] == HeldFreeCellsOn(page);
}

bool CellPool::CountUp(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page) {
    // A page is backed only when its count leaves zero. If backing is refused, the counts already
    // added to earlier pages of the range are taken back, so a failure changes nothing.
    if (pageCounts_[page] != 0 || BackPage(page)) {
      pageCounts_[page]++;
      continue;
    }
    if (page > first) CountDown(base_ + first * kPage, (page - first) * kPage);
    return false;
  }
  return true;
}

void CellPool::CountDown(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page)
    if (--pageCounts_[page] == 0) GiveUpPage(page);
}

bool CellPool::BackPage(size_t page) { return retained_.Commit(base_ + page * kPage); }

void CellPool::GiveUpPage(size_t page) { retained_.Decommit(base_ + page * kPage); }

BYTE CellPool::PageCount(const void* address) const {
  if (!Contains(address)) return 0;
  size_t page = PageIndex(static_cast<const BYTE*>(address));
  // These are the live users of the page: its count less the free cells cached or kept on it.
  return static_cast<BYTE>(pageCounts_[page] - HeldFreeCellsOn(page));
}

}  // namespace talvek::memory

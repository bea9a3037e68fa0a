#include "memory_cell_pool.h"

#include <cstdlib>
#include <cstring>

#include "talvek/plat/vm.h"

namespace talvek::memory {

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
}

DWORD CellPool::Capacity(int cls) const {
  DWORD cell = CellSize(cls);
  DWORD stackSlots = (regionSize_ - kHeaderBytes) / cell;
  return (regionSize_ - 4 * stackSlots - kHeaderBytes) / cell;
}

CellPool::Region* CellPool::OpenClass(int cls) {
  // The first page holds the header area and the start of the free stack.
  if (!plat::vm::Commit(RegionStart(cls), kPage)) return nullptr;
  Region* region = &classes_[cls];
  *region = Region{regionSize_ - endGap_, CellSize(cls), kStackOffset, 0, 0, Capacity(cls), 0};
  return region;
}

// The top of the free stack; its pages are counted up before the stack gives it away, so a
// failed commit leaves the pool as it was.
void* CellPool::PopFreeCell(Region& region, BYTE* start) {
  DWORD slot = region.stack + 4 * (region.stacked - 1);
  BYTE* cell;
  if (region.hot > 0) {
    cell = base_ + HotSlots(region)[region.hot - 1];
  } else {
    DWORD offset;
    std::memcpy(&offset, start + slot, sizeof offset);
    cell = start + offset;
  }
  if (!CountUp(cell, region.cellSize)) return nullptr;
  if (region.hot > 0) region.hot--;
  region.stacked--;
  if (slot % kPage == 0) CountDown(start + slot, sizeof(DWORD));
  return cell;
}

void CellPool::PushFreeCell(Region& region, BYTE* start, BYTE* cell) {
  if (region.hot == kHotSlots) SpillHotSlots(region, start);
  HotSlots(region)[region.hot++] = static_cast<DWORD>(cell - base_);
  region.stacked++;
}

void* CellPool::AllocAnyway(DWORD cls) {
  Region* region = classes_[cls].IsOpen() ? &classes_[cls] : OpenClass(static_cast<int>(cls));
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
  return cell;
}

bool CellPool::FreeAnyway(BYTE* cell) {
  size_t cls = static_cast<size_t>(cell - base_) >> regionShift_;
  Region& region = classes_[cls];
  BYTE* start = RegionStart(cls);
  DWORD slot = region.stack + 4 * region.stacked;
  if (slot % kPage == 0 && !CountUp(start + slot, 4)) return false;
  PushFreeCell(region, start, cell);
  CountDown(cell, region.cellSize);
  return true;
}

// The older half of the hot entries goes to its slots in the region (their pages were counted
// when the entries were pushed).
void CellPool::SpillHotSlots(Region& region, BYTE* start) {
  constexpr DWORD kSpilled = kHotSlots / 2;
  DWORD firstSlot = region.stack + 4 * (region.stacked - region.hot);
  DWORD regionOffset = static_cast<DWORD>(start - base_);
  DWORD* hotSlots = HotSlots(region);
  for (DWORD i = 0; i < kSpilled; ++i) {
    DWORD offset = hotSlots[i] - regionOffset;
    std::memcpy(start + firstSlot + 4 * i, &offset, sizeof offset);
  }
  std::memmove(hotSlots, hotSlots + kSpilled, (kHotSlots - kSpilled) * sizeof(DWORD));
  region.hot -= kSpilled;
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
  use = ClassUse{region.cellSize, region.carved, region.capacity, LiveCells(region)};
  return true;
}

bool CellPool::IsRetained(const void* address) const {
  if (!Contains(address)) return false;
  const BYTE* page = base_ + PageIndex(static_cast<const BYTE*>(address)) * kPage;
  return retained_.Holds(page);
}

bool CellPool::CountUp(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page) {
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
  return Contains(address) ? pageCounts_[PageIndex(static_cast<const BYTE*>(address))] : 0;
}

}  // namespace talvek::memory

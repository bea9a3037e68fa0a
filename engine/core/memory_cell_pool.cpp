#include "memory_cell_pool.h"

#include <cstdlib>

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
  *region = Region{regionSize_ - endGap_, CellSize(cls), kStackOffset, 0, 0, Capacity(cls), 0, true, 0, {}};
  return region;
}

// The older half of the hot entries goes to its slots in the region (their pages were counted
// when the entries were pushed).
void CellPool::SpillHotSlots(Region& region, BYTE* start) {
  constexpr DWORD kSpilled = kHotSlots / 2;
  DWORD firstSlot = region.stack + 4 * (region.stacked - region.hot);
  std::memcpy(start + firstSlot, region.hotSlots, kSpilled * sizeof(DWORD));
  std::memmove(region.hotSlots, region.hotSlots + kSpilled, (kHotSlots - kSpilled) * sizeof(DWORD));
  region.hot -= kSpilled;
}

bool CellPool::IsHeaderPage(size_t page) const {
  size_t offset = page * kPage;
  size_t cls = offset >> regionShift_;
  return (offset & (regionSize_ - 1)) == 0 && cls < classCount_ && classes_[cls].open;
}

bool CellPool::Usage(int cls, ClassUse& use) const {
  if (!base_ || cls < 0 || static_cast<DWORD>(cls) >= classCount_ || !classes_[cls].open)
    return false;
  const Region& region = classes_[cls];
  use = ClassUse{region.cellSize, region.carved, region.capacity, region.live};
  return true;
}

bool CellPool::IsRetained(const void* address) const {
  if (!Contains(address)) return false;
  const BYTE* page = base_ + PageIndex(static_cast<const BYTE*>(address)) * kPage;
  return retained_.Holds(page);
}

BYTE CellPool::PageCount(const void* address) const {
  return Contains(address) ? pageCounts_[PageIndex(static_cast<const BYTE*>(address))] : 0;
}

}  // namespace talvek::memory

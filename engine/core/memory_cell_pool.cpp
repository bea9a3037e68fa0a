#include "memory_cell_pool.h"

#include <cstdlib>
#include <cstring>

#include "talvek/plat/vm.h"

namespace talvek::memory {

bool CellPool::Create(const Shape& shape) {
  if (base_) return true;
  largest_ = shape.largest;
  regionSize_ = shape.regionSize;
  classCount_ = shape.classCount;
  reservation_ = shape.reservation;
  base_ = static_cast<BYTE*>(plat::vm::Reserve(reservation_));
  size_t pages = (reservation_ + kPage - 1) / kPage;
  pageCounts_ = static_cast<BYTE*>(std::calloc(pages, 1));
  classes_ = static_cast<Region**>(std::calloc(classCount_, sizeof(Region*)));
  if (base_ && pageCounts_ && classes_) return true;
  Destroy();
  return false;
}

void CellPool::Destroy() {
  if (base_) plat::vm::Release(base_, reservation_);
  std::free(pageCounts_);
  std::free(classes_);
  base_ = nullptr;
  pageCounts_ = nullptr;
  classes_ = nullptr;
}

DWORD CellPool::Capacity(int cls) const {
  DWORD cell = CellSize(cls);
  DWORD stackSlots = (regionSize_ - kHeaderBytes) / cell;
  return (regionSize_ - 4 * stackSlots - kHeaderBytes) / cell;
}

CellPool::Region* CellPool::OpenClass(int cls) {
  BYTE* start = RegionStart(cls);
  if (!plat::vm::Commit(start, kPage)) return nullptr;
  Region* region = reinterpret_cast<Region*>(start);
  *region = Region{regionSize_, CellSize(cls), kStackOffset, 0, 0, Capacity(cls), 0};
  classes_[cls] = region;
  return region;
}

void* CellPool::Alloc(DWORD bytes) {
  if (!base_ || bytes > largest_) return nullptr;
  DWORD cls = bytes == 0 ? 0 : (bytes - 1) / classStep_;
  if (cls >= classCount_) return nullptr;
  Region* region = classes_[cls] ? classes_[cls] : OpenClass(static_cast<int>(cls));
  if (!region) return nullptr;
  BYTE* start = RegionStart(static_cast<int>(cls));
  void* cell = nullptr;
  if (region->stacked > 0) {
    cell = PopFreeCell(region, start);
  } else if (region->carved < region->capacity) {
    BYTE* next = start + region->end - (region->carved + 1) * region->cellSize;
    if (!CountUp(next, region->cellSize)) return nullptr;
    region->carved++;
    cell = next;
  }
  if (cell) region->live++;
  return cell;
}

// The top of the free stack; its pages are counted up before the stack gives it away, so a
// failed commit leaves the pool as it was.
void* CellPool::PopFreeCell(Region* region, BYTE* start) {
  DWORD slot = region->stack + 4 * (region->stacked - 1);
  DWORD offset;
  std::memcpy(&offset, start + slot, sizeof offset);
  BYTE* cell = start + offset;
  if (!CountUp(cell, region->cellSize)) return nullptr;
  region->stacked--;
  if (slot % kPage == 0) CountDown(start + slot, sizeof offset);
  return cell;
}

bool CellPool::Free(void* address) {
  BYTE* cell = static_cast<BYTE*>(address);
  int cls = ClassOf(cell);
  Region* region = classes_[cls];
  BYTE* start = RegionStart(cls);
  DWORD slot = region->stack + 4 * region->stacked;
  if (slot % kPage == 0 && !CountUp(start + slot, 4)) return false;
  DWORD offset = static_cast<DWORD>(cell - start);
  std::memcpy(start + slot, &offset, sizeof offset);
  region->stacked++;
  region->live--;
  CountDown(cell, region->cellSize);
  return true;
}

bool CellPool::CountUp(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page) {
    if (pageCounts_[page]++ != 0) continue;
    if (plat::vm::Commit(base_ + page * kPage, kPage)) continue;
    pageCounts_[page]--;
    if (page > first) CountDown(base_ + first * kPage, (page - first) * kPage);
    return false;
  }
  return true;
}

void CellPool::CountDown(const BYTE* address, size_t bytes) {
  size_t first = PageIndex(address);
  size_t last = PageIndex(address + bytes - 1);
  for (size_t page = first; page <= last; ++page)
    if (--pageCounts_[page] == 0) plat::vm::Decommit(base_ + page * kPage, kPage);
}

bool CellPool::Contains(const void* address) const {
  const BYTE* at = static_cast<const BYTE*>(address);
  return base_ && at >= base_ && static_cast<size_t>(at - base_) < reservation_;
}

bool CellPool::IsHeaderPage(size_t page) const {
  size_t offset = page * kPage;
  size_t cls = offset / regionSize_;
  return offset % regionSize_ == 0 && cls < classCount_ && classes_[cls] != nullptr;
}

bool CellPool::IsReadable(const void* address, size_t bytes) const {
  const BYTE* at = static_cast<const BYTE*>(address);
  if (bytes == 0 || !Contains(at) || !Contains(at + bytes - 1)) return false;
  for (size_t page = PageIndex(at); page <= PageIndex(at + bytes - 1); ++page)
    if (pageCounts_[page] == 0 && !IsHeaderPage(page)) return false;
  return true;
}

int CellPool::ClassOf(const void* address) const {
  if (!Contains(address)) return -1;
  size_t cls = (static_cast<const BYTE*>(address) - base_) / regionSize_;
  return cls < classCount_ ? static_cast<int>(cls) : -1;
}

bool CellPool::IsCarvedCell(const void* address) const {
  int cls = ClassOf(address);
  if (cls < 0 || classes_[cls] == nullptr) return false;
  const Region* region = classes_[cls];
  size_t offset = static_cast<const BYTE*>(address) - RegionStart(cls);
  size_t lowest = region->end - static_cast<size_t>(region->carved) * region->cellSize;
  return offset >= lowest && offset < region->end && (region->end - offset) % region->cellSize == 0;
}

bool CellPool::Usage(int cls, ClassUse& use) const {
  if (!base_ || cls < 0 || static_cast<DWORD>(cls) >= classCount_ || !classes_[cls]) return false;
  const Region* region = classes_[cls];
  use = ClassUse{region->cellSize, region->carved, region->capacity, region->live};
  return true;
}

BYTE CellPool::PageCount(const void* address) const {
  return Contains(address) ? pageCounts_[PageIndex(static_cast<const BYTE*>(address))] : 0;
}

}  // namespace talvek::memory

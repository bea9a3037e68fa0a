#pragma once
// A pool of fixed-size cells carved out of one large address reservation. Each size class owns
// one region; a page of the reservation is committed only while a live cell or the class's
// free stack uses it, so the reservation itself costs address space only.
#include <cstddef>

#include "talvek/plat/win32.h"

namespace talvek::memory {

class CellPool {
 public:
  struct Shape {
    DWORD largest;      // the largest cell size served
    DWORD regionSize;   // bytes of address space per size class
    DWORD classCount;
    DWORD reservation;  // bytes reserved in one piece for all classes
  };
  static constexpr Shape kSmallBlocks{1024, 0x200000, 32, 0x4000FFF};
  static constexpr Shape kReferencePointers{32, 0x1000000, 1, 0x1000FFF};
  static constexpr DWORD kClassStep = 32;   // class k holds cells of (k + 1) * 32 bytes
  static constexpr DWORD kStackOffset = 112;
  static constexpr DWORD kHeaderBytes = 28;
  static constexpr size_t kPage = 4096;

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

  bool Contains(const void* address) const;
  // True when every byte lies on a committed page of the pool (no system call).
  bool IsReadable(const void* address, size_t bytes) const;
  // The class whose region holds the address, or -1.
  int ClassOf(const void* address) const;
  // True when the address is the start of a cell carved so far (live or on the free stack).
  bool IsCarvedCell(const void* address) const;
  DWORD CellSize(int cls) const { return (static_cast<DWORD>(cls) + 1) * kClassStep; }
  DWORD Capacity(int cls) const;
  // False when the class was never used.
  bool Usage(int cls, ClassUse& use) const;
  DWORD ClassCount() const { return classCount_; }
  BYTE* Base() const { return base_; }
  BYTE PageCount(const void* address) const;

 private:
  // The head of a class region: seven 32-bit words. Positions are offsets from the region start.
  struct Region {
    DWORD end;
    DWORD cellSize;
    DWORD stack;
    DWORD stacked;
    DWORD carved;
    DWORD capacity;
    DWORD live;
  };

  BYTE* RegionStart(int cls) const { return base_ + static_cast<size_t>(cls) * regionSize_; }
  Region* OpenClass(int cls);
  void* PopFreeCell(Region* region, BYTE* start);
  bool CountUp(const BYTE* address, size_t bytes);
  void CountDown(const BYTE* address, size_t bytes);
  size_t PageIndex(const BYTE* address) const { return (address - base_) / kPage; }
  bool IsHeaderPage(size_t page) const;

  DWORD smallest_ = 0;
  DWORD largest_ = 0;
  DWORD classStep_ = kClassStep;
  DWORD regionSize_ = 0;
  BYTE* base_ = nullptr;
  size_t reservation_ = 0;
  BYTE* pageCounts_ = nullptr;  // one per 4096-byte page: live cells and stack pages on it
  Region** classes_ = nullptr;  // null until the class is first used
  DWORD classCount_ = 0;
  DWORD firstClass_ = 0;
};

}  // namespace talvek::memory

#pragma once
// The three allocators behind the block interface, numbered as the entry's flag bits 0-2 name
// them: 0 the small-block cells, 1 the run-time heap, 2 pages reserved and committed on demand.
#include <cstdint>

#include "memory_cell_pool.h"
#include "talvek/plat/win32.h"

namespace talvek::memory {

struct AllocatorStats {
  uint64_t totalBytes = 0;   // every byte ever handed out
  uint64_t time = 0;         // performance-counter ticks spent in allocation and release
  DWORD allocations = 0;
  uint64_t currentBytes = 0;
  uint64_t maxBytes = 0;     // the most bytes held at once

  void Allocated(DWORD bytes, uint64_t ticks) {
    allocations++;
    totalBytes += bytes;
    currentBytes += bytes;
    if (currentBytes > maxBytes) maxBytes = currentBytes;
    time += ticks;
  }
  void Released(DWORD bytes, uint64_t ticks) {
    currentBytes -= bytes;
    time += ticks;
  }
  void Resized(DWORD oldBytes, DWORD newBytes);
};

class Allocator {
 public:
  virtual ~Allocator() = default;
  virtual const char* GetName() const = 0;
  virtual void* Alloc(DWORD bytes, DWORD reserve) = 0;
  virtual void Free(void* address, DWORD bytes) = 0;
  virtual BOOL Resize(void* address, DWORD newBytes, DWORD oldBytes) = 0;
  virtual DWORD Discard(void* address, DWORD bytes, DWORD keep) = 0;
  virtual void Protect(void* address, DWORD bytes) = 0;
  virtual void Unprotect(void* address, DWORD bytes) = 0;

  AllocatorStats stats;
};

// "SmartMem": cells of the small-block pool, 1 to 1024 bytes.
class SmallBlockAllocator final : public Allocator {
 public:
  explicit SmallBlockAllocator(CellPool& pool) : pool_(pool) {}
  const char* GetName() const override { return "SmartMem"; }
  void* Alloc(DWORD bytes, DWORD) override { return bytes == 0 ? nullptr : pool_.Alloc(bytes); }
  void Free(void* address, DWORD) override { pool_.Free(address); }
  BOOL Resize(void*, DWORD, DWORD) override { return FALSE; }
  DWORD Discard(void*, DWORD, DWORD) override { return 0; }
  void Protect(void*, DWORD) override {}
  void Unprotect(void*, DWORD) override {}

 private:
  CellPool& pool_;
};

// "SystemHeap": the run-time library's heap.
class HeapAllocator final : public Allocator {
 public:
  const char* GetName() const override { return "SystemHeap"; }
  void* Alloc(DWORD bytes, DWORD reserve) override;
  void Free(void* address, DWORD bytes) override;
  BOOL Resize(void*, DWORD, DWORD) override { return FALSE; }
  DWORD Discard(void*, DWORD, DWORD) override { return 0; }
  void Protect(void*, DWORD) override {}
  void Unprotect(void*, DWORD) override {}
};

// "VirtualAlloc": reserves address space and commits whole pages on demand, so a block can
// grow in place up to its reserve and give pages back.
class PageAllocator final : public Allocator {
 public:
  const char* GetName() const override { return "VirtualAlloc"; }
  void* Alloc(DWORD bytes, DWORD reserve) override;
  void Free(void* address, DWORD bytes) override;
  BOOL Resize(void* address, DWORD newBytes, DWORD oldBytes) override;
  DWORD Discard(void* address, DWORD bytes, DWORD keep) override;
  void Protect(void* address, DWORD bytes) override;
  void Unprotect(void* address, DWORD bytes) override;
};

// Bytes rounded up to whole 4096-byte pages.
constexpr uint64_t RoundToPages(uint64_t bytes) { return (bytes + 4095) / 4096 * 4096; }

}  // namespace talvek::memory

/*
 * Implements the memory manager's allocators: a heap allocator over malloc and free, and a page
 * allocator that uses plat::vm to reserve address space and to commit, decommit and protect it in
 * whole pages. The page allocator keeps reserving apart from committing. A block can therefore be
 * reserved larger than its current size, and Resize and Discard grow or shrink it in place.
 * AllocatorStats tracks the byte counts through these changes.
 */
#include "memory_allocators.h"

#include <cstdlib>

#include "talvek/plat/vm.h"

namespace talvek::memory {

// totalBytes counts only growth, and maxBytes keeps the peak. currentBytes is added to before the
// old size is taken off; in unsigned arithmetic that order does not change the result.
void AllocatorStats::Resized(DWORD oldBytes, DWORD newBytes) {
  if (newBytes > oldBytes) totalBytes += newBytes - oldBytes;
  currentBytes = currentBytes + newBytes - oldBytes;
  if (currentBytes > maxBytes) maxBytes = currentBytes;
}

void* HeapAllocator::Alloc(DWORD bytes, DWORD) { return std::malloc(bytes); }

void HeapAllocator::Free(void* address, DWORD) { std::free(address); }

void* PageAllocator::Alloc(DWORD bytes, DWORD reserve) {
  // Reserves the larger of the two sizes but commits only bytes. With 4096-byte pages, bytes 5000
  // and reserve 65536 reserve 65536 and commit 8192. If the commit fails, the reservation is given
  // back and null is returned.
  uint64_t reserved = RoundToPages(reserve > bytes ? reserve : bytes);
  void* base = plat::vm::Reserve(reserved);
  if (!base) return nullptr;
  uint64_t committed = RoundToPages(bytes);
  if (committed == 0 || plat::vm::Commit(base, committed)) return base;
  plat::vm::Release(base, reserved);
  return nullptr;
}

void PageAllocator::Free(void* address, DWORD bytes) {
  plat::vm::Decommit(address, RoundToPages(bytes));
  plat::vm::Release(address, RoundToPages(bytes));
}

BOOL PageAllocator::Resize(void* address, DWORD newBytes, DWORD oldBytes) {
  uint64_t now = RoundToPages(oldBytes);
  uint64_t wanted = RoundToPages(newBytes);
  BYTE* base = static_cast<BYTE*>(address);
  // Only the whole pages between the old and new rounded sizes change, so a resize that keeps the
  // page count touches nothing.
  if (wanted > now) return plat::vm::Commit(base + now, wanted - now);
  if (wanted < now) return plat::vm::Decommit(base + wanted, now - wanted);
  return TRUE;
}

// Returns the bytes given back. With 4096-byte pages, bytes 10000 and keep 5000 round to 12288 and
// 8192, so 4096 bytes are decommitted. The result is 0 when nothing lies past keep or the decommit
// fails.
DWORD PageAllocator::Discard(void* address, DWORD bytes, DWORD keep) {
  uint64_t committed = RoundToPages(bytes);
  uint64_t kept = RoundToPages(keep);
  if (committed <= kept) return 0;
  if (!plat::vm::Decommit(static_cast<BYTE*>(address) + kept, committed - kept)) return 0;
  return static_cast<DWORD>(committed - kept);
}

void PageAllocator::Protect(void* address, DWORD bytes) {
  plat::vm::Protect(address, RoundToPages(bytes), true);
}

void PageAllocator::Unprotect(void* address, DWORD bytes) {
  plat::vm::Protect(address, RoundToPages(bytes), false);
}

}  // namespace talvek::memory

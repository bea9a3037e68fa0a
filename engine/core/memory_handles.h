#pragma once
// Handles: 16-bit record indices with 16-bit serial numbers, so a stale handle is recognised
// after its record has been given to someone else. The engine keeps one table; tests make
// their own.
#include "memory_allocators.h"
#include "talvek/memory.h"

// One record of the handle table. The release routine takes the place of the old layout's zero
// word and 32-bit routine address together, keeping the record at 16 bytes.
struct vqeCHandle {
  DWORD dwUser;
  WORD wSerial;
  WORD wRefCount;
  vqeHndReleaseProc lpfnRelease;
};
static_assert(sizeof(vqeCHandle) == 16, "the handle table holds 65,536 records in 1 MB");

namespace talvek::memory {

class HandleTable {
 public:
  static constexpr DWORD kTableReserve = 0x100000;
  static constexpr DWORD kTableFirstCommit = 256;
  static constexpr DWORD kFreeIndexReserve = 0x40000;
  static constexpr WORD kRecordZeroSerial = 0x1234;
  static constexpr DWORD kMaxRecords = kTableReserve / sizeof(vqeCHandle);

  // The table and its stack of free indices, straight from the page allocator.
  bool Start(PageAllocator& pages);
  void Stop();
  bool IsStarted() const { return vqelpHMemory != nullptr; }

  DWORD Create(DWORD userValue, vqeHndReleaseProc release);  // 0 when every record is in use
  void Release(DWORD handle, DWORD argument);
  DWORD IsValid(DWORD handle) const;

  vqeCHandle* vqelpHMemory = nullptr;  // record 0 is never handed out
  DWORD vqedwHUsed = 0;                // records used so far, record 0 included

 private:
  bool NextIndex(DWORD& index);
  vqeCHandle* LiveRecord(DWORD handle) const;
  bool Hold(void* block, DWORD bytes, DWORD& committed);

  PageAllocator* pages_ = nullptr;
  DWORD* freeIndices_ = nullptr;
  DWORD freeCount_ = 0;
  DWORD freeCommitted_ = 0;
  DWORD tableCommitted_ = 0;
  WORD serial_ = 0;
};

// The engine's table.
extern constinit HandleTable g_handles;

}  // namespace talvek::memory

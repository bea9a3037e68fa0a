/*
 * Keeps reference-counted handles in a record table that is reserved at 1 MB through the page
 * allocator and committed as records are added. A handle holds the serial number in its top 16
 * bits and the record index below. Create takes a freed index before the next unused record.
 * Release runs the record's routine when its count reaches 0 and stacks the index for reuse. Start
 * must succeed before the others act, and the vqeHnd functions reach the table only while the
 * manager runs.
 */
#include "memory_handles.h"

#include "memory_manager.h"

namespace talvek::memory {

constinit HandleTable g_handles;

bool HandleTable::Start(PageAllocator& pages) {
  pages_ = &pages;
  vqelpHMemory = static_cast<vqeCHandle*>(pages.Alloc(kTableFirstCommit, kTableReserve));
  // Nothing is committed at first: Hold commits the free-index stack as Release pushes onto it.
  freeIndices_ = static_cast<DWORD*>(pages.Alloc(0, kFreeIndexReserve));
  if (!vqelpHMemory || !freeIndices_) {
    Stop();
    return false;
  }
  tableCommitted_ = kTableFirstCommit;
  // Record 0 keeps a reference count of 0, so LiveRecord never accepts it. Counting it as used
  // keeps NextIndex from handing out index 0, so a handle made by Create is never 0.
  vqelpHMemory[0] = vqeCHandle{0, kRecordZeroSerial, 0, nullptr};
  vqedwHUsed = 1;
  return true;
}

void HandleTable::Stop() {
  if (vqelpHMemory) pages_->Free(vqelpHMemory, kTableReserve);
  if (freeIndices_) pages_->Free(freeIndices_, kFreeIndexReserve);
  *this = HandleTable{};
}

// Commits more of a page-allocator block when `bytes` goes beyond what it holds.
bool HandleTable::Hold(void* block, DWORD bytes, DWORD& committed) {
  if (bytes <= committed) return true;
  if (!pages_->Resize(block, bytes, committed)) return false;
  committed = bytes;
  return true;
}

vqeCHandle* HandleTable::LiveRecord(DWORD handle) const {
  DWORD index = handle & 0xFFFF;
  if (!vqelpHMemory || index >= vqedwHUsed) return nullptr;
  vqeCHandle* record = &vqelpHMemory[index];
  return record->wSerial == (handle >> 16) && record->wRefCount > 0 ? record : nullptr;
}

// A freed index first, else the next record of the table.
bool HandleTable::NextIndex(DWORD& index) {
  if (freeCount_ > 0) {
    index = freeIndices_[--freeCount_];
    return true;
  }
  if (vqedwHUsed >= kMaxRecords) {
    vqeiReleaseWriteToLog("vqeHndCreate: all 65535 handles are in use");
    return false;
  }
  // Example: the first 256 bytes hold 16 records, and the 17th needs (16 + 1) * 16 = 272 bytes, so
  // more is committed.
  if (!Hold(vqelpHMemory, (vqedwHUsed + 1) * sizeof(vqeCHandle), tableCommitted_)) {
    vqeiReleaseWriteToLog("vqeHndCreate: the handle table cannot grow");
    return false;
  }
  index = vqedwHUsed++;
  return true;
}

DWORD HandleTable::Create(DWORD userValue, vqeHndReleaseProc release) {
  DWORD index;
  if (!vqelpHMemory || !NextIndex(index)) return 0;
  vqelpHMemory[index] = vqeCHandle{userValue, serial_, 1, release};
  DWORD handle = (static_cast<DWORD>(serial_) << 16) | index;
  // The serial is a WORD and wraps after 65,536 handles.
  serial_++;
  return handle;
}

void HandleTable::Release(DWORD handle, DWORD argument) {
  if (handle == 0) return;
  vqeCHandle* record = LiveRecord(handle);
  if (!record) {
    vqeiReleaseWriteToLog("vqeHndRelease: 0x%08X is not a live handle", handle);
    return;
  }
  if (--record->wRefCount != 0) return;
  if (record->lpfnRelease) record->lpfnRelease(record->dwUser, argument);
  record->wSerial = 0;
  // When the stack cannot grow, the index is not pushed, and that record is never handed out
  // again.
  if (!Hold(freeIndices_, (freeCount_ + 1) * sizeof(DWORD), freeCommitted_)) {
    vqeiReleaseWriteToLog("vqeHndRelease: the free-index stack cannot grow");
    return;
  }
  freeIndices_[freeCount_++] = handle & 0xFFFF;
}

DWORD HandleTable::IsValid(DWORD handle) const {
  DWORD index = handle & 0xFFFF;
  if (!vqelpHMemory || index >= vqedwHUsed) return 0;
  const vqeCHandle& record = vqelpHMemory[index];
  return record.wSerial == (handle >> 16) ? record.wRefCount : 0;
}

}  // namespace talvek::memory

using namespace talvek::memory;

DWORD vqeHndCreate(DWORD userValue, vqeHndReleaseProc release) {
  return IsRunning() ? g_handles.Create(userValue, release) : 0;
}

void* vqeHndRelease(DWORD handle, DWORD argument) {
  if (IsRunning()) g_handles.Release(handle, argument);
  return nullptr;
}

DWORD vqeHndIsValid(DWORD handle) { return IsRunning() ? g_handles.IsValid(handle) : 0; }

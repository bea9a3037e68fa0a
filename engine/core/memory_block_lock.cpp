// Locking, unlocking and discarding blocks.
#include "memory_blocks.h"
#include "memory_routines.h"

using namespace talvek::memory;

namespace {

// Commits the whole block again and lets its reload routine fill it.
bool Reload(vqeCMemEntry* entry) {
  // Commits everything past the first page again, the reverse of vqeMemDiscard. On failure the
  // block stays discarded.
  if (!AllocatorOf(entry)->Resize(AllocationOf(entry), SpanOf(entry, entry->dwSize),
                                  SpanOf(entry, 0))) {
    vqeiReleaseWriteToLog("vqeMemLock: %u bytes cannot be committed for %p", entry->dwSize,
                          static_cast<void*>(DataOf(entry)));
    return false;
  }
  // The flag clears before the routine runs, so the routine fills a block that already counts as
  // whole.
  entry->wFlags &= ~VQE_MEM_FLAG_DISCARDED;
  if (vqeMemReloadProc reload = ReloadRoutine(entry->dwAux)) reload(DataOf(entry), entry->lUser);
  return true;
}

}  // namespace

void* vqeMemLock(void* block) {
  vqeCMemEntry* entry = EntryForOperation("vqeMemLock", block);
  if (!entry) return nullptr;
  // The lock count takes two bytes; this cap keeps it from wrapping to 0.
  if (entry->wLockCount == 0xFFFF) {
    vqeiReleaseWriteToLog("vqeMemLock: %p is already locked 65535 times", block);
    return nullptr;
  }
  if (KindOf(entry) == VQE_MEM_LOCKABLE && AllocatorNumber(entry) == VQE_MEM_VIRTUALALLOC)
    AllocatorOf(entry)->Unprotect(AllocationOf(entry), SpanOf(entry, entry->dwSize));
  // The count rises only after any needed reload succeeds, so a failed lock leaves the block
  // unlocked and discarded.
  if (IsDiscarded(entry) && !Reload(entry)) return nullptr;
  entry->wLockCount++;
  return block;
}

void vqeMemUnlock(void* block) {
  vqeCMemEntry* entry = EntryForOperation("vqeMemUnlock", block);
  if (!entry) return;
  if (entry->wLockCount == 0) {
    vqeiReleaseWriteToLog("vqeMemUnlock: %p is not locked", block);
    return;
  }
  entry->wLockCount--;
}

DWORD vqeMemDiscard(void* block) {
  vqeCMemEntry* entry = EntryForOperation("vqeMemDiscard", block);
  // Locked blocks are never discarded, and a block is never discarded twice.
  if (!entry || KindOf(entry) != VQE_MEM_DISCARDABLE || IsDiscarded(entry) || entry->wLockCount)
    return 0;
  // Everything after the first page goes back; the first holds the identifying word.
  DWORD freed = AllocatorOf(entry)->Discard(AllocationOf(entry), SpanOf(entry, entry->dwSize),
                                            SpanOf(entry, 0));
  // A zero result means no page went back, so the block stays whole.
  if (freed) entry->wFlags |= VQE_MEM_FLAG_DISCARDED;
  return freed;
}

// Reference-counted pointers, one 32-byte cell each from a pool of their own.
#include <new>

#include "memory_manager.h"
#include "talvek/memory.h"

using namespace talvek::memory;

namespace {

// A cell counts as live only if it lies in the reference pool, can be read, still carries the
// marker word of 1 and has a positive count.
bool IsLiveReference(const vqeCRefPtr* reference) {
  const CellPool& pool = g_manager.referencePointers;
  return pool.IsCarvedCell(reference) && pool.IsReadable(reference, sizeof *reference) &&
         reference->dwOne == 1 && reference->dwRefCount > 0;
}

}  // namespace

vqeCRefPtr* vqeRfpCreate(void* pointer, vqeRfpReleaseProc release) {
  // IsRunning may run Startup on the first call.
  if (!IsRunning()) return nullptr;
  void* cell = g_manager.referencePointers.Alloc(CellPool::kClassStep);
  if (!cell) {
    vqeiReleaseWriteToLog("vqeRfpCreate: no reference pointer is left");
    return nullptr;
  }
  // Both the marker and the count start at 1, so the creator holds the first reference.
  return new (cell) vqeCRefPtr{pointer, 1, release, 1};
}

void vqeiRfpRelease(vqeCRefPtr* reference, DWORD argument) {
  if (!reference || !IsRunning()) return;
  if (!IsLiveReference(reference)) {
    vqeiReleaseWriteToLog("vqeiRfpRelease: %p is not a live reference pointer",
                          static_cast<void*>(reference));
    return;
  }
  if (--reference->dwRefCount != 0) return;
  if (reference->lpfnRelease) reference->lpfnRelease(reference->lpPointer, argument);
  // Clearing the marker makes a later release of the same freed cell fail the liveness check.
  reference->dwOne = 0;
  g_manager.referencePointers.Free(reference);
}

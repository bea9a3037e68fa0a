#pragma once
// The memory manager behind the allocation interface: the block entry, handles with serial
// numbers and reference-counted pointers.
#include "talvek/core.h"

// The record kept for every block; the 4 bytes in front of a block identify it.
struct vqeCMemEntry {
  void* lpBlock;     // start of the allocation (the identifying word, then the caller's data)
  DWORD dwSize;      // size the caller asked for
  DWORD dwAux;       // reserve, reload routine number, or the caller's value
  LONG lUser;        // the caller's value, handed to the reload routine
  WORD wFlags;       // bits 0-2 allocator, bit 3 entry from the pool, bits 4-7 kind, bit 8 discarded
  WORD wPages;       // 4096-byte pages reserved for the block
  WORD wRefCount;
  WORD wLockCount;
  DWORD dwReserved;  // zero
};
static_assert(sizeof(vqeCMemEntry) == 32, "block entries are 32-byte cells");

// Discardable blocks: the reload routine is given in place of aux.
TALVEK_API void* vqesidvqeMemAlloc(DWORD size, DWORD flags, vqeMemReloadProc reload, LONG user);

// Handles: (serial << 16) | record index.
using vqeHndReleaseProc = void (*)(DWORD userValue, DWORD argument);
TALVEK_API DWORD vqeHndCreate(DWORD userValue, vqeHndReleaseProc release);
TALVEK_API void* vqeHndRelease(DWORD handle, DWORD argument);
TALVEK_API DWORD vqeHndIsValid(DWORD handle);

// Reference pointers.
using vqeRfpReleaseProc = void (*)(void* pointer, DWORD argument);
struct vqeCRefPtr {
  void* lpPointer;
  DWORD dwRefCount;
  vqeRfpReleaseProc lpfnRelease;
  DWORD dwOne;  // always 1
};
TALVEK_API vqeCRefPtr* vqeRfpCreate(void* pointer, vqeRfpReleaseProc release);
TALVEK_API void vqeiRfpRelease(vqeCRefPtr* reference, DWORD argument);

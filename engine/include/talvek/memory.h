#pragma once
// The memory manager behind the allocation interface: the block entry, handles with serial
// numbers and reference-counted pointers.
#include "talvek/core.h"

// The record kept for every block. The 4 bytes in front of a block hold the 32-bit identifier
// of its entry (not a pointer, so the word stays 4 bytes wide on every machine). Entries share
// cells with small blocks, whose cells start 4 bytes past an 8-byte boundary so that the
// caller's data is 8-byte aligned; hence the record asks for 4-byte alignment only.
struct __attribute__((packed, aligned(4))) vqeCMemEntry {
  void* lpBlock;     // start of the allocation (the identifying word, then the caller's data)
  DWORD dwSize;      // size the caller asked for
  DWORD dwAux;       // reserve, reload routine number, or the caller's value
  LONG lUser;        // the caller's value, handed to the reload routine
  WORD wFlags;       // see the VQE_MEM_FLAG_* bits below
  WORD wPages;       // 4096-byte pages reserved for the block
  WORD wRefCount;
  WORD wLockCount;
  DWORD dwCapacity;  // bytes the block can hold without moving (its cell, heap block or reserve)
};
static_assert(sizeof(vqeCMemEntry) == 32, "block entries are 32-byte cells");
static_assert(alignof(vqeCMemEntry) == 4, "block entries lie in small-block cells");

// The entry's flag word.
constexpr WORD VQE_MEM_FLAG_ALLOCATOR = 0x0007;  // 0 "SmartMem", 1 "SystemHeap", 2 "VirtualAlloc"
constexpr WORD VQE_MEM_FLAG_FROM_POOL = 0x0008;  // the entry is a cell of the entry pool
constexpr WORD VQE_MEM_FLAG_KIND = 0x00F0;       // VQE_MEM_ORDINARY ... VQE_MEM_LOCKABLE
constexpr WORD VQE_MEM_FLAG_DISCARDED = 0x0100;
constexpr WORD VQE_MEM_SMARTMEM = 0;
constexpr WORD VQE_MEM_SYSTEMHEAP = 1;
constexpr WORD VQE_MEM_VIRTUALALLOC = 2;

// Discardable blocks: the reload routine is given in place of aux. The routine is kept in a
// small table and the entry's aux holds its number.
TALVEK_API void* vqesidvqeMemAlloc(DWORD size, DWORD flags, vqeMemReloadProc reload, LONG user);

// Handles: (serial << 16) | record index. 0 is never a handle.
using vqeHndReleaseProc = void (*)(DWORD userValue, DWORD argument);
TALVEK_API DWORD vqeHndCreate(DWORD userValue, vqeHndReleaseProc release);
TALVEK_API void* vqeHndRelease(DWORD handle, DWORD argument);
TALVEK_API DWORD vqeHndIsValid(DWORD handle);

// Reference pointers: 32-byte cells of a pool of their own.
using vqeRfpReleaseProc = void (*)(void* pointer, DWORD argument);
struct vqeCRefPtr {
  void* lpPointer;
  DWORD dwRefCount;
  vqeRfpReleaseProc lpfnRelease;
  DWORD dwOne;  // always 1 while the cell is in use
};
static_assert(sizeof(vqeCRefPtr) <= 32, "reference pointers are 32-byte cells");
TALVEK_API vqeCRefPtr* vqeRfpCreate(void* pointer, vqeRfpReleaseProc release);
TALVEK_API void vqeiRfpRelease(vqeCRefPtr* reference, DWORD argument);

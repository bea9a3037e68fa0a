#pragma once
// What the block operations share: finding the entry of a caller's pointer, and giving a block
// back to its allocator.
#include "memory_manager.h"
#include "talvek/memory.h"

namespace talvek::memory {

constexpr DWORD kIdBytes = 4;  // the identifying word in front of the caller's data

inline DWORD KindOf(const vqeCMemEntry* entry) { return entry->wFlags & VQE_MEM_FLAG_KIND; }
inline WORD AllocatorNumber(const vqeCMemEntry* entry) {
  return entry->wFlags & VQE_MEM_FLAG_ALLOCATOR;
}
inline Allocator* AllocatorOf(const vqeCMemEntry* entry) {
  return g_manager.allocators[AllocatorNumber(entry)];
}
inline bool IsDiscarded(const vqeCMemEntry* entry) {
  return (entry->wFlags & VQE_MEM_FLAG_DISCARDED) != 0;
}
inline BYTE* DataOf(const vqeCMemEntry* entry) {
  return static_cast<BYTE*>(entry->lpBlock) + kIdBytes;
}

// Heap and page blocks start 4 bytes into what their allocator gave, so that the caller's data
// after the identifying word is 8-byte aligned (small-block cells are placed for that already).
constexpr DWORD kLead = 4;
inline DWORD LeadOf(WORD allocator) { return allocator == VQE_MEM_SMARTMEM ? 0 : kLead; }
inline BYTE* AllocationOf(const vqeCMemEntry* entry) {
  return static_cast<BYTE*>(entry->lpBlock) - LeadOf(AllocatorNumber(entry));
}
// Bytes from the start of the allocation to the end of `size` bytes of caller data.
inline DWORD SpanOf(const vqeCMemEntry* entry, DWORD size) {
  return LeadOf(AllocatorNumber(entry)) + kIdBytes + size;
}

// The entry of a live block, or null for anything else (null, wild, freed or foreign pointers).
// Reads only memory the manager knows to be mapped.
vqeCMemEntry* FindEntry(const void* block);
// The log line for an operation refused because the pointer is not a live block.
void RefuseBlock(const char* operation, const void* block);
// The entry of a block an operation was given; logs the refusal when there is none.
vqeCMemEntry* EntryForOperation(const char* operation, const void* block);

}  // namespace talvek::memory

#pragma once
// Virtual memory: address space reserved without access, pages committed read-write on demand
// (zero-filled), decommitted back to the system, protected read-only. Sizes are rounded outward
// to the system page.
#include <cstddef>

#include "talvek/plat/api.h"

namespace plat::vm {

constexpr size_t kPage = 4096;  // the page unit of every size formula of the engine

// Reserves `bytes` of address space with no access; null on failure.
TALVEK_API void* Reserve(size_t bytes);
// Gives the whole reservation back.
TALVEK_API bool Release(void* base, size_t bytes);
// Makes the pages of [address, address + bytes) readable and writable.
TALVEK_API bool Commit(void* address, size_t bytes);
// Returns the pages' memory to the system and removes access; a later commit reads zeros.
TALVEK_API bool Decommit(void* address, size_t bytes);
// Read-only (true) or read-write (false).
TALVEK_API bool Protect(void* address, size_t bytes, bool readOnly);
// True when every byte of [address, address + bytes) can be read; never faults.
TALVEK_API bool IsReadable(const void* address, size_t bytes);
// Copies bytes from memory that may be unreadable; false (and nothing copied) when it is.
TALVEK_API bool SafeRead(const void* address, void* out, size_t bytes);

// Runs routine(context) with memory faults (SIGSEGV, SIGBUS) caught: false when it faulted.
// The routine is abandoned at the fault, so it must not hold locks or owned resources there.
TALVEK_API bool RunGuarded(void (*routine)(void*), void* context);

// Makes every page of the program's own image private memory, so the medium it was started from
// can go away while it runs. False when any step was refused.
TALVEK_API bool DetachFromMedium();

}  // namespace plat::vm

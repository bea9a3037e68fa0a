#pragma once
// Reload routines of discardable blocks, by number: the entry's 32-bit aux word holds the
// number, since a routine's address does not fit in it.
#include "talvek/core.h"

namespace talvek::memory {

// The routine's number (the same number for the same routine), or ALL_BITS when the table is
// full or the routine is null.
DWORD RegisterReloadRoutine(vqeMemReloadProc routine);
// The routine with this number, or null.
vqeMemReloadProc ReloadRoutine(DWORD number);

}  // namespace talvek::memory

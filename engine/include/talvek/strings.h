#pragma once
// String helpers of the engine.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

// Writes a byte count as "9.999 KB", "0.977 MB", "0.977 GB" (three significant places); returns
// the buffer, which must hold at least 16 characters.
TALVEK_API char* vqeiMTOA(char* buffer, DWORD bytes);

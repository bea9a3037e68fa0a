#pragma once
// Strings: text helpers of the engine.
#include "talvek/core.h"

// Writes a byte count as "9.999 KB", "0.977 MB", "1.500 GB" (three significant places); returns
// the buffer, which must hold at least 16 characters.
TALVEK_API char* vqeiMTOA(char* buffer, DWORD bytes);

#pragma once
// System information: media level, processor speed and MMX.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

// Media level: 0 none ... 5 (the level the game needs). Answered by a check of the media
// libraries the game plays through; cached.
TALVEK_API DWORD vqeGetDirectXVersion();
TALVEK_API const char* vqeGetDirectXVersionDesc();
// Processor speed in MHz measured against the high-resolution counter; 0 when it cannot be
// measured. Cached.
TALVEK_API DWORD vqeGetProcessorSpeed();
TALVEK_API int vqeIsMMXPresent();

#pragma once
// Symbols of the engine and the platform core that libTalvek.so exports. The library is
// compiled with hidden visibility; everything marked TALVEK_API is its public surface.
#define TALVEK_API __attribute__((visibility("default")))

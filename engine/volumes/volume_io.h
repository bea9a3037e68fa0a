#pragma once
// The file operations volumes are built on, over the platform's files: positioned reads and
// writes on a handle, so a duplicated handle reads independently of the one it came from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "talvek/plat/win32.h"

namespace talvek::vol::io {

// Opening: shared reading, exclusive creation (replacing), or writing an existing file.
HANDLE OpenForReading(const char* path);
HANDLE CreateForWriting(const char* path);
HANDLE OpenForAppending(const char* path);
HANDLE Duplicate(HANDLE file);
void Close(HANDLE file);

// Reads up to `length` bytes at `position`; the count read (short only at the end of the file).
// Returns SIZE_MAX on a read error.
size_t ReadAt(HANDLE file, uint64_t position, void* buffer, size_t length);
// Writes everything or fails.
bool WriteAt(HANDLE file, uint64_t position, const void* data, size_t length);
// The file's size; false on error.
bool Size(HANDLE file, uint64_t& size);
bool Truncate(HANDLE file, uint64_t size);
bool SetLastWriteTime(HANDLE file, const FILETIME& time);

}  // namespace talvek::vol::io

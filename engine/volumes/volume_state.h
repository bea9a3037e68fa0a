#pragma once
// What an open volume keeps besides its header: the file, its block stream, the directory and the
// name index.
#include <string>

#include "talvek/hasharray.h"
#include "talvek/volume.h"
#include "vol_directory.h"

struct vqeCVolume::State {
  HANDLE file = nullptr;
  void* stream = nullptr;
  std::string path;
  talvek::vol::Directory directory;
  vqeCHashArray<DWORD> index;    // reading: entry number by name (labels in the name pool)
  uint32_t packed = 0;           // writing: entries packed so far
};

namespace talvek::vol {

// Raises the engine exception with a text naming the file, and logs the text.
[[noreturn]] void Fail(DWORD code, const char* format, const char* path = nullptr);

// Opens the block of a volume entry: unlike LowLevelOpen, a missing block magic at position 0 is
// damage, not a plain file.
DWORD OpenEntryBlock(void* stream, uint64_t position);

// The most entries a volume may hold: every name must fit the name index.
constexpr uint32_t kIndexGrowBy = 1024;
constexpr uint32_t kIndexLimit = 65535;
constexpr uint32_t kMaxEntries = kIndexLimit - 1;

}  // namespace talvek::vol

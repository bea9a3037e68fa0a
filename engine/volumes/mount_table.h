#pragma once
// The process-wide table of mounted volumes and the index of every name they hold.
#include "talvek/volfile.h"

namespace talvek::vol {

constexpr DWORD kFilesSize = 1024;
constexpr DWORD kFilesGrowBy = 1024;
constexpr DWORD kFilesLimit = 65535;

// Rebuilds the index from scratch: newest volume first, so the newest copy of a name wins; within
// one volume the first entry of a name.
void RebuildIndex();

}  // namespace talvek::vol

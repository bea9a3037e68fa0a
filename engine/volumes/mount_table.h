#pragma once
// The process-wide table of mounted volumes and the index of every name they hold.
#include <vector>

#include "name_index.h"
#include "talvek/volfile.h"

namespace talvek::vol {

struct MountTable {
  vqeCVolFile::CVolInfo volumes[vqeCVolFile::kMaxVolumes];
  DWORD count = 0;
  NameIndex* files = nullptr;                 // name -> position in infos; none before a mount
  std::vector<vqeCVolFile::CFileInfo> infos;
  DWORD finders = 0;                          // open searches
};

MountTable& Mounts();

// Rebuilds the index from scratch: newest volume first, so the newest copy of a name wins; within
// one volume the first entry of a name.
void RebuildIndex();

}  // namespace talvek::vol

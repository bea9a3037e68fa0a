#pragma once
// The find record of the old platform's directory searches, filled from a plat::fs entry.
#include <cstring>

#include "talvek/plat/fs.h"
#include "talvek/plat/win32.h"

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];  // always empty: there are no short names
};

namespace plat::fs {

// The record of an entry; a name longer than the record holds is cut.
inline void ToFindData(const FileInfo& info, WIN32_FIND_DATAA& data) {
  std::memset(&data, 0, sizeof data);
  data.dwFileAttributes = info.attributes;
  data.ftCreationTime = info.creation;
  data.ftLastAccessTime = info.lastAccess;
  data.ftLastWriteTime = info.lastWrite;
  data.nFileSizeHigh = info.SizeHigh();
  data.nFileSizeLow = info.SizeLow();
  std::strncpy(data.cFileName, info.name.c_str(), MAX_PATH - 1);
}

}  // namespace plat::fs

#pragma once
// The Windows bitmap file format: file header, information header with colour table, pixel rows.
#include <cstddef>
#include <string>

#include "talvek/plat/mfc/gdi.h"

namespace talvek::dib {

// A bitmap from a whole bitmap file, or from a bitmap without the 14-byte file header (as
// resources keep them). Null on failure, with the problem described in `problem`.
HBITMAP ReadBitmapFile(const BYTE* data, size_t size, std::string& problem);
HBITMAP ReadPackedBitmap(const BYTE* data, size_t size, std::string& problem);

}  // namespace talvek::dib

#pragma once
// Reading a whole file for the bitmap loader.
#include <string>
#include <vector>

#include "talvek/plat/win32.h"

namespace talvek::dib {

// The file's bytes; false with the problem described when it cannot be read.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, std::string& problem);

}  // namespace talvek::dib

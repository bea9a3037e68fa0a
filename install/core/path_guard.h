#pragma once
// Paths read from the install lists and the uninstall data are outside input: nothing is written
// or removed on their strength unless they stay inside the folders that operation may touch.
#include <string>
#include <string_view>

#include "talvek/plat/fs.h"

// A path below some folder given as text: not absolute, no drive, no ".." component.
bool IsPlainRelativePath(std::string_view path);
// Whether a path lies inside a folder: see plat::fs::IsInsideFolder.
using plat::fs::IsInsideFolder;
using plat::fs::IsStrictlyInsideFolder;

#pragma once
// Shared-file counts in the machine's "SharedDLLs" key. The installer raises a count only where
// one exists and it has not raised it before, and marks the path under "Install" so that the
// uninstaller lowers only counts this installer raised.
#include <string>

#include "talvek/params.h"

void RaiseSharedCount(vqeCParReg& appKey, const std::string& path);
// Lowers the count; true when the file may be removed (no other program counts on it).
bool LowerSharedCount(vqeCParReg& appKey, const std::string& path);

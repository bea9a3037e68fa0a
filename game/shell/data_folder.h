#pragma once
// Where the game reads its data: the folder given with --data, else "data" beside the program
// (the staged game, a copy installed from the medium), else the data folder of a system-wide
// install, found relative to the program so that a copy under any prefix or DESTDIR works.
#include <string>

#include "shell/options.h"

// The data folder for these options; empty when none exists (the current folder is used).
std::string DataFolderFor(const Options& options);

#pragma once
// Lines for the file operations done at the next restart: "NUL=<path>" deletes a file,
// "<destination>=<source>" replaces one. The file lives in the Windows folder and gets its
// "[Rename]" header when it is created.
#include <string>

bool WriteWininitLine(const char* first, const char* second);
std::string WininitPath();

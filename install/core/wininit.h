#pragma once
// Lines for the file operations done at the next restart: "NUL=<path>" deletes a file,
// "<destination>=<source>" replaces one. The file lives in the Windows folder and gets its
// "[Rename]" header when it is created.
#include <string>

bool WriteWininitLine(const char* first, const char* second);
std::string WininitPath();

// The machine is never restarted, and a running program's file may be removed at once: the
// deletions pending for files directly in `folder` are carried out now and their lines taken out
// of the file; a file left with nothing but its header is removed. Lines about other places stay.
void RemovePendingFilesIn(const std::string& folder);

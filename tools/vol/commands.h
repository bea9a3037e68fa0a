#pragma once
// The tool's commands; each returns the exit status.
#include <string>

#include "options.h"

namespace voltool {

int Pack(const Options& options);  // create and append
int List(const Options& options);
int Extract(const Options& options);
int Test(const Options& options);

}  // namespace voltool

class vqeCVolume;

namespace voltool {

// Opens an archive for reading; false (with the message printed) when it is missing, not a
// volume or damaged.
bool OpenArchive(const std::string& path, vqeCVolume& volume);

}  // namespace voltool

#pragma once
// Pieces shared by the process units: the inherited ready channel and the environment.
#include <string>
#include <vector>

#include "talvek/plat/win32.h"

namespace plat::proc::detail {

// The ready channel this process was started with. On the first call it is taken over: marked
// close-on-exec and removed from the environment, so programs started from here cannot keep it
// open or write to it. -1 when there is none, or once it has been signalled.
int InheritedReadyChannel();

// This process's environment for a program it starts: without any TALVEK_READY_FD, plus
// `extra` ("NAME=value") when it is not empty.
std::vector<std::string> ChildEnvironment(const std::string& extra);

// A null-terminated array of pointers into `texts`, for the exec family.
std::vector<char*> PointerArray(std::vector<std::string>& texts);

}  // namespace plat::proc::detail

#pragma once
// Waiting for a started program to end while this program's own events go on being handled
// (painting, timers, posted messages), as a message-dispatching wait does on the old system.
#include "talvek/plat/proc.h"

namespace plat::qt {

// Runs a nested event loop until the program ends; its exit code.
DWORD WaitForExitDispatching(plat::proc::Process& process);

}  // namespace plat::qt

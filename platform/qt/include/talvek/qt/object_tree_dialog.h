#pragma once
// The engine's diagnostics dialog over its object tree ("VQE Diagnostics"): the objects as a tree
// on the left, the chosen object's details on the right, "Dump" writes every object to the log.
// InstallBackend registers it with the engine and opens it on Ctrl+Alt+D in any window of the
// program.
#include "talvek/plat/win32.h"

namespace talvek::qt {

// Modal over the active window; IDCANCEL when closed (or when there is no QApplication).
DWORD ShowObjectTreeDialog();

}  // namespace talvek::qt

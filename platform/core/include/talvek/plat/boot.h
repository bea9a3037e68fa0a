#pragma once
// File operations that wait for the next restart, and the restart itself. The machine is never
// restarted: a "restart" applies the waiting operations at once and leaves a note that one was
// asked for. Nothing runs them at program start, so what waits stays visible until then.
//
// Waiting operations live where the old system kept them: "<Windows folder>/WININIT.INI"
// ([Rename] lines "NUL=<path>" delete, "<destination>=<source>" replace) and the machine value
// "SYSTEM\CurrentControlSet\Control\Session Manager" PendingFileRenameOperations (pairs of texts:
// source, then destination, "!" in front when it may be replaced, empty to delete the source).
//
// Every path of a waiting operation must lie inside the Windows folder (which holds the system
// folder) or the temporary folder, checked when it is queued and again when it is applied.
#include <string>
#include <string_view>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::boot {

TALVEK_API bool PendingPathAllowed(std::string_view path);

// MoveFileEx. With MOVEFILE_DELAY_UNTIL_REBOOT nothing is touched now: the pair is queued (an
// empty destination deletes the source at the restart); a path outside the allowed folders
// fails with ERROR_ACCESS_DENIED. Without it the file is moved now (replacing the destination
// with MOVEFILE_REPLACE_EXISTING).
TALVEK_API bool MoveFileEx(std::string_view source, std::string_view destination, DWORD flags);

struct PendingResult {
  int applied = 0;
  int failed = 0;   // could not be done now (a file in use...): kept for the next restart
  int refused = 0;  // a path outside the allowed folders
};

// The file operations of a restart: the WININIT.INI lines in order (the file is then renamed to
// WININIT.BAK, as the old system did), then the queued pairs (the value is then removed).
// Refused operations are dropped; failed ones stay queued. Both are written to stderr.
TALVEK_API PendingResult RunPendingOperations();

// What a restart of the system amounts to here: the waiting operations run, and
// "<state>/restart-requested" records when and by which program it was asked for. False when
// the note cannot be written; what the operations came to goes to `pending` when given.
TALVEK_API bool RequestRestart(PendingResult* pending = nullptr);

}  // namespace plat::boot

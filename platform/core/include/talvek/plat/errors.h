#pragma once
// The "last error" of the calling thread, in the old platform's numbering (2 file not found,
// 3 path not found, 5 access denied, 32 sharing violation, ...). Every plat call that fails
// sets it; callers read it with GetLastError right after the failing call.
//
// Also here: named fault points. TALVEK_FAIL=<point>[,<point>...] makes the plat calls behind
// those points fail as the real failure would, so tests can reach failure paths even as root.
#include <string>
#include <string_view>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::err {

TALVEK_API DWORD GetLastError();
TALVEK_API void SetLastError(DWORD code);

// The code an errno value stands for. `parentMissing` turns ENOENT into "path not found" (3)
// instead of "file not found" (2); `directory` turns EEXIST into "already exists" (183) instead
// of "file exists" (80). Codes without an equivalent become ERROR_GEN_FAILURE (31).
TALVEK_API DWORD FromErrno(int error, bool parentMissing = false, bool directory = false);
// Sets the last error from an errno value (as FromErrno) and remembers the errno for the text.
// Returns the code.
TALVEK_API DWORD SetFromErrno(int error, bool parentMissing = false, bool directory = false);

// The system's text for the last error: the C-locale strerror text of the errno behind it, or,
// when the code was set directly, a fixed English text for the code.
TALVEK_API std::string LastErrorText();
// The fixed English text of a code ("The system cannot find the file specified." for 2).
TALVEK_API std::string ErrorText(DWORD code);

// True when TALVEK_FAIL names this point. Read on every call, so tests may change it at will.
TALVEK_API bool FaultInjected(std::string_view point);

}  // namespace plat::err

#pragma once
// Private profile (INI) files with the old platform's behaviour.
//
// Reading: sections and keys are compared without regard to case (CP1250 folding) after their
// blanks are trimmed; the first matching section and the first matching key in it win; values
// lose their surrounding blanks and one pair of matching surrounding quotes ("..." or '...');
// lines starting with ";" are comments; a ";" later in a line is part of the value.
//
// Writing rewrites the whole file atomically (a temporary file renamed over it) and keeps every
// other line, comment and line end as it was. New lines use the file's own line end (CRLF when
// the file has any, LF for new files). A null value deletes the key, a null key deletes the
// section with everything in it.
//
// File names: a bare name ("x.ini") lives in the Windows folder, as there; a name with a folder
// part is taken as a path (relative to the current folder when not absolute). Either way the
// existing file is found whatever its case.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::ini {

// Copies the value (or the default) to `buffer` and returns the number of characters copied
// without the terminator. A value longer than the buffer is cut to size - 1 characters and
// size - 1 is returned. With a null key, `buffer` receives the section's key names, with a null
// section the file's section names: each name ends with a zero and the list with one more; a
// list that does not fit is cut, ends with two zeros and size - 2 is returned. A null default
// is "", and trailing blanks of the default are dropped. Last error: 0 when found,
// ERROR_FILE_NOT_FOUND (2) when the file, section or key is missing.
TALVEK_API DWORD GetPrivateProfileString(const char* section, const char* key,
                                         const char* defaultValue, char* buffer, DWORD size,
                                         const char* fileName);

// Sets, or with a null value deletes, one key; with a null key deletes the section. Creates the
// file when it is missing (not for deletions). False with the last error set: 5 for a refused
// or read-only file, 32 when another open holds a share lock on it, 3 for a missing folder.
TALVEK_API BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                                          const char* fileName);

// The value as an integer: optional sign, then decimal digits or "0x" and hex digits, up to the
// first other character (no digits: 0). The default when the key is missing or empty.
TALVEK_API UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                     const char* fileName);

}  // namespace plat::ini

#pragma once
// The registry: two hives, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, each a SQLite database
// under the config root (registry/user.sqlite, registry/machine.sqlite; both belong to the user).
// Key paths use "\" as separator; key and value names compare under the CP1250 case fold and keep
// the case they were created with. Values keep their type number and their exact byte length.
// Every write is one transaction, and the databases are shared safely between processes.
// Functions return Win32 error codes (ERROR_SUCCESS on success), like the calls they stand for.
// Fault point (TALVEK_FAIL): "reg-write" makes every change fail with ERROR_ACCESS_DENIED, as on
// a read-only hive file; reading and opening existing keys go on working.
#include <string>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

using REGSAM = DWORD;

// The two predefined root keys; any other root is an invalid handle.
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001u});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002u});

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Access rights recorded on a handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
// Dispositions reported by RegCreateKeyEx.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

namespace plat::reg {

// Opens an existing key below `key` (a root or an open handle). A null or empty `subKey` gives a
// new handle to `key` itself. Missing key: ERROR_FILE_NOT_FOUND. The access is recorded: writing
// through a handle without KEY_SET_VALUE, or creating below one without KEY_CREATE_SUB_KEY, gives
// ERROR_ACCESS_DENIED.
TALVEK_API LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access,
                             HKEY* result);
// Opens or creates the key, creating every missing level in one transaction; `disposition`
// (optional) tells REG_CREATED_NEW_KEY from REG_OPENED_EXISTING_KEY. Class, options and security
// are accepted and ignored.
TALVEK_API LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass,
                               DWORD options, REGSAM access, const void* security, HKEY* result,
                               DWORD* disposition);
// Closes a handle. Closing a root key is allowed and does nothing.
TALVEK_API LONG RegCloseKey(HKEY key);

// Reads a value (null or empty name: the key's default value). Every pointer is optional, but
// `data` needs `size`. With `data` null the needed size goes to *size; with a buffer smaller
// than the value the call gives ERROR_MORE_DATA, sets *size to the needed size and leaves the
// buffer alone. The bytes come back exactly as stored (no terminator is added).
TALVEK_API LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type,
                                BYTE* data, DWORD* size);
// Stores `size` bytes of `data` under the type number as they are (any type, any length, zero
// included). An existing value of the same name (in any case) keeps its name and its place.
TALVEK_API LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type,
                              const BYTE* data, DWORD size);
TALVEK_API LONG RegDeleteValue(HKEY key, const char* name);
// Deletes `subKey` below `key` with everything below it. A null or empty `subKey` deletes `key`
// itself (its handle then answers ERROR_KEY_DELETED). A hive root, "Software" and
// "Software\<maker>" are never deleted (ERROR_ACCESS_DENIED): they stand above every product key,
// and reaching them means a caller's path went wrong.
TALVEK_API LONG RegDeleteKey(HKEY key, const char* subKey);

// The subkey at `index`, in the order of their folded names. `*nameSize` holds the buffer's
// size in characters and comes back as the name's length without the terminator; a short buffer
// gives ERROR_MORE_DATA. Past the end: ERROR_NO_MORE_ITEMS. Class and time come back empty.
TALVEK_API LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize,
                             DWORD* reserved, char* keyClass, DWORD* classSize,
                             FILETIME* lastWrite);
// The value at `index`, in the order the values were created. Name as in RegEnumKeyEx; type,
// data and size as in RegQueryValueEx (all optional).
TALVEK_API LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize,
                             DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
// Counts and longest lengths of the key's subkeys and values (names without terminators).
TALVEK_API LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved,
                                DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength,
                                DWORD* values, DWORD* maxValueNameLength,
                                DWORD* maxValueLength, DWORD* securityDescriptor,
                                FILETIME* lastWrite);

// The database file of a root key ("" for anything else).
TALVEK_API std::string HivePath(HKEY root);
// Closes both databases and every open handle (the handles become invalid). The next call opens
// the databases again at the paths the roots give then; tests use it after changing TALVEK_ROOT.
TALVEK_API void CloseHives();

}  // namespace plat::reg

/*
 * Keeps a per-thread last error as a Windows-style code, and translates errno values into those
 * codes and codes into message texts. SetLastError records a code alone. SetFromErrno maps an
 * errno through FromErrno and also keeps the errno, so LastErrorText can return the system's
 * C-locale message for it; otherwise the text comes from the table. FaultInjected lets a run force
 * failures at named points through TALVEK_FAIL.
 */
#include "talvek/plat/errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace plat::err {
namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;
// The errno behind the last error, 0 when the code was set directly.
thread_local int t_lastErrno = 0;

struct CodeText {
  DWORD code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough storage is available to process this command."},
    {ERROR_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION,
     "The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_NEGATIVE_SEEK,
     "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_BAD_EXE_FORMAT, "The program is not a valid application."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_CANTOPEN, "Could not open the configuration registry key."},
    {ERROR_CANTREAD, "Could not read the configuration registry key."},
    {ERROR_CANTWRITE, "Could not write the configuration registry key."},
    {ERROR_REGISTRY_CORRUPT, "The configuration registry database is corrupt."},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
};

std::string CLocaleErrnoText(int error) {
  // The C locale keeps the text independent of the user's language. If that locale cannot be made,
  // strerror in the current locale is used.
  locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c == static_cast<locale_t>(0)) return std::strerror(error);
  std::string text = strerror_l(error, c);
  freelocale(c);
  return text;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) {
  t_lastError = code;
  // Clearing the errno makes LastErrorText use the table text for this code.
  t_lastErrno = 0;
}

// parentMissing picks path-not-found over file-not-found for ENOENT, and directory picks
// already-exists over file-exists for EEXIST. Any errno not listed becomes ERROR_GEN_FAILURE.
DWORD FromErrno(int error, bool parentMissing, bool directory) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return parentMissing ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_OUTOFMEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EWOULDBLOCK:
    case ETXTBSY:
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EEXIST: return directory ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    default: return ERROR_GEN_FAILURE;
  }
}

DWORD SetFromErrno(int error, bool parentMissing, bool directory) {
  t_lastError = FromErrno(error, parentMissing, directory);
  t_lastErrno = error;
  return t_lastError;
}

std::string LastErrorText() {
  if (t_lastErrno != 0) return CLocaleErrnoText(t_lastErrno);
  return ErrorText(t_lastError);
}

std::string ErrorText(DWORD code) {
  for (const CodeText& entry : kTexts)
    if (entry.code == code) return entry.text;
  // A code missing from the table gives a generic line, such as "Unknown error 1234." for 1234.
  return "Unknown error " + std::to_string(code) + ".";
}

bool FaultInjected(std::string_view point) {
  // TALVEK_FAIL is a comma list with spaces around items trimmed, so "write, open-read" matches
  // the point "open-read". An empty point never matches.
  const char* list = std::getenv("TALVEK_FAIL");
  if (list == nullptr || point.empty()) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item == point) return true;
    // The last item has no comma after it, so the scan ends there.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace plat::err

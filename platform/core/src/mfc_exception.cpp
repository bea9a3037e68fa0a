/*
 * Error reporting for the exception classes. Each class writes its message into a caller's buffer
 * through GetErrorMessage. ReportError asks for that message, falls back to a fixed sentence when
 * there is none, and shows it in a message box captioned with the program name. CopyErrorText is
 * the shared copy step, and CFileException builds its text from the stored file name and a cause
 * phrase. Delete frees the object only when it was built to delete itself.
 */
#include <cstdio>
#include <cstring>

#include "talvek/plat/mfc/exception.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/ui.h"

// Copies at most size-1 characters and always terminates the buffer. It returns FALSE for a
// missing or zero-sized buffer and also when the copied text is empty, so an empty message counts
// as no message.
BOOL CopyErrorText(const char* text, char* buffer, UINT size) {
  if (buffer == nullptr || size == 0) return FALSE;
  std::strncpy(buffer, text, size - 1);
  buffer[size - 1] = '\0';
  return buffer[0] != '\0';
}

CException::~CException() = default;

BOOL CException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
  // The base class has no message: the buffer is emptied when usable, and FALSE makes ReportError
  // use its fallback.
  if (buffer && size) buffer[0] = '\0';
  return FALSE;
}

int CException::ReportError(UINT type, UINT) {
  char text[512];
  // A FALSE result, including one from an empty message, replaces the text with the generic
  // sentence.
  if (!GetErrorMessage(text, sizeof text)) std::strcpy(text, "An unsupported operation was attempted.");
  std::string caption = plat::sys::ProgramName();
  return plat::ui::MessageBox(nullptr, text, caption.c_str(), type | MB_ICONEXCLAMATION);
}

void CException::Delete() {
  // An object constructed without auto-delete is left alive for its owner to release.
  if (m_bAutoDelete) delete this;
}

BOOL CMemoryException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
  return CopyErrorText("Out of memory.", buffer, size);
}

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : CException(TRUE), m_cause(cause), m_lOsError(osError) {
  // A null name is stored as empty, and snprintf truncates a name too long for m_strFileName.
  std::snprintf(m_strFileName, sizeof m_strFileName, "%s", fileName ? fileName : "");
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
  static const char* const kCauses[] = {
      "No error occurred.", "An unspecified error occurred.", "was not found.",
      "contains an incorrect path.", "could not be opened because there are too many open files.",
      "could not be accessed.", "An invalid file handle was associated with the file.",
      "could not be removed because it is the current directory.",
      "could not be created because the directory is full.", "A seek failed on",
      "A hardware I/O error was reported while accessing", "A sharing violation occurred while accessing",
      "A locking violation occurred while accessing", "Disk full while accessing",
      "An attempt was made to access beyond the end of"};
  // kCauses is indexed directly by the cause, so its entries follow the cause order from none to
  // endOfFile. Anything outside that range uses the generic entry.
  int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : generic;
  char text[MAX_PATH + 128];
  // Joins subject and phrase with a space. For example, the name report.txt with the phrase "was
  // not found." gives "report.txt was not found.". Without a name the subject is "The file".
  std::snprintf(text, sizeof text, "%s %s", m_strFileName[0] ? m_strFileName : "The file",
                kCauses[cause]);
  return CopyErrorText(text, buffer, size);
}

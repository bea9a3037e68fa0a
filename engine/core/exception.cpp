/*
 * Implements the engine's exception type and the functions that throw it. The message text comes
 * from the error code stored in the object. Both vqeThrowException overloads throw a pointer to
 * the single static object from vqeGetStaticException instead of a new one, so each throw
 * overwrites the code and trace text of the one before.
 */
#include "talvek/exception.h"

#include <cstdio>
#include <cstring>

namespace {

const char* MessageOfCode(DWORD code) {
  switch (code) {
    case VQE_ERR_FILE: return "File error occured !";
    case VQE_ERR_FILE_READ: return "File read error occured !";
    case VQE_ERR_FILE_OPEN_READ: return "An error occured when accesing file for reading !";
    case VQE_ERR_FILE_OPEN_WRITE: return "An error occured when accessing file for writing !";
    case VQE_ERR_FILE_WRITE: return "File write error occured !";
    case VQE_ERR_MEMORY: return "Not enough memory !";
    default: return "Application error occured !";
  }
}

}  // namespace

vqeCException::vqeCException(BOOL autoDelete) : CException(autoDelete) {}

vqeCException::~vqeCException() = default;

BOOL vqeCException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
  // The text depends only on m_dwCode; any code not listed gets the general application-error
  // sentence.
  return CopyErrorText(MessageOfCode(m_dwCode), buffer, size);
}

int vqeCException::ReportError(UINT type, UINT messageId) {
  int answer = CException::ReportError(type, messageId);
  Ignore();
  return answer;
}

void vqeCException::SetTraceText(const char* text) {
  // Copies at most the buffer size less one character and cuts longer text short; null becomes an
  // empty trace.
  std::snprintf(m_szTrace, sizeof m_szTrace, "%s", text ? text : "");
}

void vqeThrowException(DWORD code, const char* format, ...) {
  vqeCException* exception = vqeGetStaticException();
  exception->SetCode(code);
  exception->SetTraceText(format);
  throw exception;
}

void vqeThrowException(const char* format, ...) {
  // This overload leaves the code as the shared object last held it.
  vqeCException* exception = vqeGetStaticException();
  exception->SetTraceText(format);
  throw exception;
}

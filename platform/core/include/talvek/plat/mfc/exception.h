#pragma once
// The base of the exceptions programs catch together: the engine's exception, file errors and
// memory errors all derive from CException and are thrown as pointers.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

class TALVEK_API CException {
 public:
  explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
  virtual ~CException();

  // Copies the error text into buffer (cut to size - 1); TRUE when the buffer holds text.
  virtual BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpId = nullptr) const;
  // Shows the error text in a message box captioned with the program's name.
  virtual int ReportError(UINT type = MB_OK, UINT messageId = 0);
  // Deletes the object when it was made to be deleted by its catcher.
  void Delete();

  BOOL m_bAutoDelete;
};

class TALVEK_API CMemoryException : public CException {
 public:
  CMemoryException() : CException(TRUE) {}
  BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpId = nullptr) const override;
};

class TALVEK_API CFileException : public CException {
 public:
  enum Cause {
    none, generic, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
    removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);
  BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpId = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  char m_strFileName[MAX_PATH];
};

// Copies text into buffer, cut to size - 1 characters; TRUE when something was copied.
TALVEK_API BOOL CopyErrorText(const char* text, char* buffer, UINT size);

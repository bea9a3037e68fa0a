#pragma once
// The system file class and its status record, as engine code and programs use them: open flags,
// share modes and errors of the old class library, on the platform's files (plat::fs). Errors of
// reads, writes and seeks are thrown as CFileException pointers (auto-deleting), as there.
#include <cstdint>
#include <string>

#include "talvek/plat/api.h"
#include "talvek/plat/mfc/exception.h"
#include "talvek/plat/win32.h"

namespace plat::fs {
class File;
}

// A calendar time: seconds since 1970 (UTC).
class TALVEK_API CTime {
 public:
  CTime() = default;
  explicit CTime(int64_t seconds) : m_time(seconds) {}
  // From a file time (UTC).
  explicit CTime(const FILETIME& fileTime);
  static CTime GetCurrentTime();

  int64_t GetTime() const { return m_time; }
  FILETIME ToFileTime() const;
  bool operator==(const CTime& other) const { return m_time == other.m_time; }
  bool operator!=(const CTime& other) const { return m_time != other.m_time; }
  bool operator<(const CTime& other) const { return m_time < other.m_time; }

 private:
  int64_t m_time = 0;
};

struct CFileStatus {
  CTime m_ctime;                     // creation
  CTime m_mtime;                     // last write
  CTime m_atime;                     // last access
  uint64_t m_size = 0;
  BYTE m_attribute = 0;              // FILE_ATTRIBUTE_* (low byte)
  char m_szFullName[MAX_PATH] = {};  // absolute path; empty when not known
};

class TALVEK_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  CFile();
  // Opens at once; a failure throws a CFileException pointer.
  CFile(const char* fileName, UINT openFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure, with the cause, the system error and the name in *error when given.
  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();
  // Closes, ignoring errors.
  virtual void Abort();
  virtual void Flush();
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* data, UINT count);
  virtual uint64_t Seek(int64_t offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return Seek(0, end); }
  virtual uint64_t GetPosition() const;
  virtual uint64_t GetLength() const;
  // Cuts or extends the file.
  virtual void SetLength(uint64_t length);
  virtual BOOL GetStatus(CFileStatus& status) const;

  // The status of a file or folder by name; FALSE when it does not exist.
  static BOOL GetStatus(const char* fileName, CFileStatus& status);
  // Sets the last-write time and the attributes of a file from a status.
  static void SetStatus(const char* fileName, const CFileStatus& status);
  static void Remove(const char* fileName);

  BOOL IsOpen() const { return m_hFile != nullptr; }
  // The path the file was opened by, as given.
  const char* GetFilePath() const { return m_strPath.c_str(); }
  // The platform file behind an open CFile (a plat::fs::File*), null when closed.
  plat::fs::File* GetPlatformFile() const { return m_pFile; }

  // Throws a CFileException pointer for a system error code.
  [[noreturn]] static void ThrowOsError(DWORD osError, const char* fileName);
  // The CFileException cause of a system error code.
  static int CauseOfOsError(DWORD osError);

  HANDLE m_hFile = nullptr;  // the same object as GetPlatformFile(), typed as a handle

 private:
  plat::fs::File* m_pFile = nullptr;
  std::string m_strPath;
};

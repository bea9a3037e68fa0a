// The system file class on the platform's files.
#include <cstdio>
#include <cstring>

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/mfc/file.h"
#include "talvek/plat/sys.h"

// m_time holds Unix seconds converted from the FILETIME, and ToFileTime converts them back.
CTime::CTime(const FILETIME& fileTime) : m_time(plat::fs::UnixSeconds(fileTime)) {}

CTime CTime::GetCurrentTime() { return CTime(plat::sys::Now()); }

FILETIME CTime::ToFileTime() const { return plat::fs::ToFileTime(m_time); }

namespace {

plat::fs::Share ShareOf(UINT flags) {
  // Bits 0x70 hold the share mode. Any value other than the three named ones, including zero,
  // opens exclusively.
  switch (flags & 0x70) {
    case CFile::shareDenyWrite: return plat::fs::Share::DenyWrite;
    case CFile::shareDenyRead: return plat::fs::Share::DenyRead;
    case CFile::shareDenyNone: return plat::fs::Share::DenyNone;
    default: return plat::fs::Share::Exclusive;  // exclusive, and the compatibility mode
  }
}

plat::fs::OpenMode ModeOf(UINT flags) {
  plat::fs::OpenMode mode;
  // The low two bits pick the access: modeWrite gives write only, modeRead read only, and any
  // other value both.
  UINT access = flags & 3;
  mode.read = access != CFile::modeWrite;
  mode.write = access != CFile::modeRead;
  mode.share = ShareOf(flags);
  // Without modeCreate the disposition keeps OpenMode's default. With it, modeNoTruncate keeps an
  // existing file instead of emptying it.
  if (flags & CFile::modeCreate)
    mode.disposition = (flags & CFile::modeNoTruncate) ? plat::fs::Disposition::OpenAlways
                                                       : plat::fs::Disposition::CreateAlways;
  return mode;
}

void FillStatus(const plat::fs::FileInfo& info, const std::string& fullName, CFileStatus& status) {
  status.m_ctime = CTime(info.creation);
  status.m_mtime = CTime(info.lastWrite);
  status.m_atime = CTime(info.lastAccess);
  status.m_size = info.size;
  // Only the low byte of the platform attributes is kept.
  status.m_attribute = static_cast<BYTE>(info.attributes);
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", fullName.c_str());
}

}  // namespace

// Maps OS error codes to file-exception causes, and any code not listed becomes generic. Callers
// still store the raw code in m_lOsError.
int CFile::CauseOfOsError(DWORD osError) {
  switch (osError) {
    case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND: return CFileException::badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return CFileException::tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return CFileException::accessDenied;
    case ERROR_SHARING_VIOLATION: return CFileException::sharingViolation;
    case ERROR_DISK_FULL: return CFileException::diskFull;
    case ERROR_NEGATIVE_SEEK: return CFileException::badSeek;
    default: return CFileException::generic;
  }
}

void CFile::ThrowOsError(DWORD osError, const char* fileName) {
  // Thrown by pointer; the exception is constructed with CException(TRUE), so the catcher releases
  // it through Delete.
  throw new CFileException(CauseOfOsError(osError), static_cast<LONG>(osError), fileName);
}

CFile::CFile() = default;

CFile::CFile(const char* fileName, UINT openFlags) {
  // Open fills this stack object, and a heap copy of it is thrown because the local one dies when
  // the constructor unwinds.
  CFileException error;
  if (!Open(fileName, openFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_pFile) Abort();
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  // Reopening closes the current file first, so a failed Open also leaves the object closed.
  if (m_pFile) Abort();
  auto* file = new plat::fs::File();
  if (fileName == nullptr || !file->Open(fileName, ModeOf(openFlags))) {
    // A null name never reaches the platform, so it reports file not found instead of reading the
    // last error.
    DWORD osError = fileName ? plat::err::GetLastError() : ERROR_FILE_NOT_FOUND;
    delete file;
    if (error) {
      error->m_cause = CauseOfOsError(osError);
      error->m_lOsError = static_cast<LONG>(osError);
      std::snprintf(error->m_strFileName, sizeof error->m_strFileName, "%s", fileName ? fileName : "");
    }
    return FALSE;
  }
  // m_hFile mirrors m_pFile, and Close clears both together with the path.
  m_pFile = file;
  m_hFile = file;
  m_strPath = fileName;
  return TRUE;
}

void CFile::Close() {
  delete m_pFile;
  m_pFile = nullptr;
  m_hFile = nullptr;
  m_strPath.clear();
}

void CFile::Abort() { Close(); }

void CFile::Flush() {
  // Flush on a closed file does nothing, whereas Read, Write, Seek and the length calls throw
  // invalid handle.
  if (m_pFile && !m_pFile->Flush()) ThrowOsError(plat::err::GetLastError(), GetFilePath());
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_pFile == nullptr) ThrowOsError(ERROR_INVALID_HANDLE, "");
  DWORD done = 0;
  // A zero count skips the platform call and returns 0. A short read is not an error; the returned
  // count tells how much arrived.
  if (count > 0 && !m_pFile->Read(buffer, count, done))
    ThrowOsError(plat::err::GetLastError(), GetFilePath());
  return done;
}

void CFile::Write(const void* data, UINT count) {
  if (m_pFile == nullptr) ThrowOsError(ERROR_INVALID_HANDLE, "");
  DWORD done = 0;
  if (count == 0) return;
  if (!m_pFile->Write(data, count, done)) ThrowOsError(plat::err::GetLastError(), GetFilePath());
  // A write that reports success but stores fewer bytes than asked is treated as a full disk.
  if (done != count) ThrowOsError(ERROR_DISK_FULL, GetFilePath());
}

uint64_t CFile::Seek(int64_t offset, UINT from) {
  if (m_pFile == nullptr) ThrowOsError(ERROR_INVALID_HANDLE, "");
  // Any origin other than current or end seeks from the beginning.
  plat::fs::Origin origin = from == current ? plat::fs::Origin::Current
                            : from == end   ? plat::fs::Origin::End
                                            : plat::fs::Origin::Begin;
  uint64_t position = 0;
  if (!m_pFile->Seek(offset, origin, &position)) ThrowOsError(plat::err::GetLastError(), GetFilePath());
  return position;
}

uint64_t CFile::GetPosition() const {
  if (m_pFile == nullptr) ThrowOsError(ERROR_INVALID_HANDLE, "");
  return m_pFile->Position();
}

uint64_t CFile::GetLength() const {
  if (m_pFile == nullptr) ThrowOsError(ERROR_INVALID_HANDLE, "");
  uint64_t length = 0;
  if (!m_pFile->Length(length)) ThrowOsError(plat::err::GetLastError(), GetFilePath());
  return length;
}

void CFile::SetLength(uint64_t length) {
  // Moves to the new end to cut or extend there, then restores the old position clamped to the new
  // length. For example, position 100 with length 40 ends at 40.
  uint64_t position = GetPosition();
  Seek(static_cast<int64_t>(length), begin);
  if (!m_pFile->SetEndOfFile()) ThrowOsError(plat::err::GetLastError(), GetFilePath());
  Seek(static_cast<int64_t>(position < length ? position : length), begin);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  if (m_pFile == nullptr) return FALSE;
  // The status is reset first, so a FALSE result leaves it empty rather than stale.
  status = CFileStatus();
  plat::fs::FileInfo info;
  if (!plat::fs::GetFileInfo(m_pFile->Path(), info)) return FALSE;
  FillStatus(info, plat::fs::FullPath(m_pFile->Path()), status);
  return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status) {
  status = CFileStatus();
  plat::fs::FileInfo info;
  if (fileName == nullptr || !plat::fs::GetFileInfo(fileName, info)) return FALSE;
  // The file is not open here, so the name is resolved before its full path is taken.
  FillStatus(info, plat::fs::FullPath(plat::fs::Resolve(fileName)), status);
  return TRUE;
}

void CFile::SetStatus(const char* fileName, const CFileStatus& status) {
  // Only the modification time and the attributes are written; creation and access times are
  // passed as null and left alone.
  FILETIME lastWrite = status.m_mtime.ToFileTime();
  if (!plat::fs::SetFileTimes(fileName, nullptr, nullptr, &lastWrite))
    ThrowOsError(plat::err::GetLastError(), fileName);
  if (!plat::fs::SetAttributes(fileName, status.m_attribute))
    ThrowOsError(plat::err::GetLastError(), fileName);
}

void CFile::Remove(const char* fileName) {
  if (!plat::fs::DeleteFile(fileName)) ThrowOsError(plat::err::GetLastError(), fileName);
}

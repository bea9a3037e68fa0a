// vqeCVolFile: a file opened by name from the mounted volumes or, when none holds the name, from
// the disk (or the cache folder).
#include <cstdio>
#include <cstring>

#include "talvek/exception.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"
#include "vol_directory.h"
#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

using namespace talvek::vol;

namespace {

// A flag bit above the CFile mode bits: when set, Open does not fall back to the disk for a name
// that no volume holds.
constexpr UINT kVolumesOnly = 0x80000000u;
// Skipping discards stream data in reads of at most this many bytes.
constexpr UINT kSkipPiece = 4096;

void SetNotFound(CFileException* error, const char* name) {
  if (error == nullptr) return;
  error->m_cause = CFileException::fileNotFound;
  error->m_lOsError = ERROR_FILE_NOT_FOUND;
  std::snprintf(error->m_strFileName, sizeof error->m_strFileName, "%s", name ? name : "");
}

// A name the cache folder refused (it would lead out of it).
BOOL RefuseName(CFileException* error, const char* name) {
  if (error != nullptr) {
    error->m_cause = CFileException::badPath;
    error->m_lOsError = ERROR_ACCESS_DENIED;
    std::snprintf(error->m_strFileName, sizeof error->m_strFileName, "%s", name ? name : "");
  }
  return FALSE;
}

// Empty when the path has no separator.
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

vqeCVolFile::vqeCVolFile() = default;

vqeCVolFile::vqeCVolFile(const char* name, UINT flags) { Open(name, flags, nullptr); }

vqeCVolFile::~vqeCVolFile() {
  // Only a volume stream is closed here; a disk file is not closed by this destructor.
  if (m_bVolume) {
    try {
      Close();
    } catch (CException* error) {
      error->Delete();
    }
  }
}

void vqeCVolFile::Reset() {
  m_bVolume = FALSE;
  m_lpStream = nullptr;
  m_qwLength = 0;
  m_qwPosition = -1;
  m_qwBlockPosition = 0;
  m_bEntryStream = FALSE;
  m_Info = CFileInfo();
  m_bRead = TRUE;
  m_strName.clear();
}

BOOL vqeCVolFile::Open(const char* name, UINT flags, CFileException* error) {
  // Reopening first closes whatever the object held, whether a volume stream or a disk file.
  if (m_bVolume || IsOpen()) Close();
  if (name == nullptr) {
    SetNotFound(error, name);
    return FALSE;
  }
  // A name that a mounted volume holds is opened from the volume, even if the disk has a file of
  // that name.
  BOOL opened = FindFile(name) ? OpenInVolume(name, flags, error)
                : (flags & kVolumesOnly) ? FALSE
                                         : OpenOnDisk(name, flags, error);
  if (!opened) {
    // A failure that set no cause is reported as not found, so a given error object always carries
    // a reason.
    if (error && error->m_cause == CFileException::none) SetNotFound(error, name);
    return FALSE;
  }
  m_strName = name;
  return TRUE;
}

BOOL vqeCVolFile::OpenOnDisk(const char* name, UINT flags, CFileException* error) {
  std::string cached;
  bool hasCopy = CheckIfCached(name, &cached);
  // cached is the plain name when no cache folder is set, and is empty only when the name would
  // leave the cache folder, which is refused.
  if (flags & modeWrite) {
    if (cached.empty()) return RefuseName(error, name);
    if (m_bCache) plat::fs::CreateDirectoryTree(ParentOf(cached));
    return CFile::Open(cached.c_str(), modeCreate | modeWrite | shareExclusive, error);
  }
  // A read prefers the cached copy when one exists.
  return CFile::Open(hasCopy ? cached.c_str() : name, modeRead | shareDenyWrite, error);
}

BOOL vqeCVolFile::OpenInVolume(const char* name, UINT flags, CFileException* error) {
  const CFileInfo* info = FindFile(name);
  const DirEntry* entry = info->lpEntry;
  // The low two bits are the access mode; anything beyond modeWrite, such as read-write, is
  // refused.
  UINT access = flags & 3;
  if (!entry->IsValid() || !entry->IsFile() || access > modeWrite) {
    SetNotFound(error, name);
    return FALSE;
  }
  m_Info = *info;
  m_bRead = access == modeRead;
  std::string cached;
  CFileStatus cachedStatus;
  // A directory in the cache folder with the entry's name does not count as a copy.
  bool hasCopy = CheckIfCached(name, &cached, &cachedStatus) &&
                 !(cachedStatus.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
  if (m_bRead && !hasCopy) {
    // An uncached read gets its own stream on the volume's file handle and is placed at the
    // entry's block; an entry without a block reads as length 0.
    m_lpStream = vqeCVolume::LowLevelConnectTo(info->lpVolume->GetFileHandle(), 1, vqeCVolume::kPackNormal);
    if (m_lpStream == nullptr) {
      SetNotFound(error, name);
      return FALSE;
    }
    try {
      m_qwBlockPosition = info->lpVolume->GetBlockPosition(entry);
      m_qwLength = entry->HasBlock() ? OpenEntryBlock(m_lpStream, m_qwBlockPosition) : 0;
    } catch (CException* failure) {
      failure->Delete();
      m_lpStream = vqeCVolume::LowLevelDisconnect(m_lpStream);
      SetNotFound(error, name);
      return FALSE;
    }
    m_bVolume = TRUE;
    m_bEntryStream = TRUE;
    m_qwPosition = 0;
    return TRUE;
  }
  // Writing needs a cache folder: the written copy goes there, and later reads of the name prefer
  // it.
  if (!m_bRead && !m_bCache) {
    SetNotFound(error, name);  // a volume is never written in place
    return FALSE;
  }
  if (cached.empty()) return RefuseName(error, name);
  return OpenCachedStream(cached, !m_bRead, error);
}

// A cached copy is read through a block stream too: a copy the engine wrote is one block, a copy
// put there by hand is read whole as one stored item.
BOOL vqeCVolFile::OpenCachedStream(const std::string& cached, bool writing, CFileException* error) {
  if (writing && m_bCreateCacheFolders) plat::fs::CreateDirectoryTree(ParentOf(cached));
  CFile file;
  // A write creates or truncates the copy and holds it exclusively; a read lets others read but
  // not write.
  UINT flags = writing ? (modeCreate | modeReadWrite | shareExclusive) : (modeRead | shareDenyWrite);
  if (!file.Open(cached.c_str(), flags, error)) return FALSE;
  m_lpStream = vqeCVolume::LowLevelConnectTo(file.m_hFile, writing ? 0 : 1, vqeCVolume::kPackNormal);
  file.Close();
  if (m_lpStream == nullptr) {
    SetNotFound(error, cached.c_str());
    return FALSE;
  }
  try {
    m_qwBlockPosition = 0;
    if (writing) {
      // A new copy starts as an empty block at position 0, while a read opens the block at 0 and
      // takes the length from it.
      vqeCVolume::LowLevelCreate(m_lpStream, vqeCVolume::kPackDefault);
      m_qwLength = 0;
    } else {
      m_qwLength = vqeCVolume::LowLevelOpen(m_lpStream, 0);
    }
  } catch (CException* failure) {
    failure->Delete();
    m_lpStream = vqeCVolume::LowLevelDisconnect(m_lpStream);
    SetNotFound(error, cached.c_str());
    return FALSE;
  }
  m_bVolume = TRUE;
  m_qwPosition = 0;
  return TRUE;
}

void vqeCVolFile::Close() {
  if (!m_bVolume) {
    if (IsOpen()) CFile::Close();
    Reset();
    return;
  }
  // The stream is taken and the object reset before closing, so the object ends closed even if the
  // close throws; the stream is disconnected on both paths and the error is rethrown.
  void* stream = m_lpStream;
  m_lpStream = nullptr;
  Reset();
  if (stream == nullptr) return;
  try {
    vqeCVolume::LowLevelClose(stream);
  } catch (...) {
    vqeCVolume::LowLevelDisconnect(stream);
    throw;
  }
  vqeCVolume::LowLevelDisconnect(stream);
}

void vqeCVolFile::Abort() {
  if (!m_bVolume) {
    CFile::Abort();
    Reset();
    return;
  }
  // Abort never throws: an error from the close is deleted and dropped.
  try {
    Close();
  } catch (CException* error) {
    error->Delete();
  }
}

void vqeCVolFile::Flush() {
  // For a volume stream, Flush does nothing.
  if (!m_bVolume) CFile::Flush();
}

uint64_t vqeCVolFile::GetPosition() const {
  return m_bVolume ? static_cast<uint64_t>(m_qwPosition) : CFile::GetPosition();
}

uint64_t vqeCVolFile::GetLength() const { return m_bVolume ? m_qwLength : CFile::GetLength(); }

void vqeCVolFile::SetLength(uint64_t length) {
  // Resizing a volume or cached stream always throws.
  if (m_bVolume) vqeThrowException(VQE_ERR_FILE_WRITE, "write failed");
  CFile::SetLength(length);
}

UINT vqeCVolFile::Read(void* buffer, UINT count) {
  if (!m_bVolume) return CFile::Read(buffer, count);
  // Reads stop at the entry's length, and a write stream reads nothing.
  if (!m_bRead || m_lpStream == nullptr || static_cast<uint64_t>(m_qwPosition) >= m_qwLength)
    return 0;
  UINT got = vqeCVolume::LowLevelRead(m_lpStream, buffer, count);
  m_qwPosition += got;
  return got;
}

void vqeCVolFile::Write(const void* data, UINT count) {
  if (!m_bVolume) {
    CFile::Write(data, count);
    return;
  }
  if (m_bRead || m_lpStream == nullptr) vqeThrowException(VQE_ERR_FILE_WRITE, "write failed");
  vqeCVolume::LowLevelWrite(m_lpStream, data, count);
  // Writes only append, so position and length grow together.
  m_qwPosition += count;
  m_qwLength += count;
}

// The stream reads forward only: a target behind the position reopens the entry and skips to it.
void vqeCVolFile::SkipForward(uint64_t target) {
  // For example, at position 5000 a seek to 100 closes and reopens the block, then skips 100 bytes
  // in a single read.
  if (target < static_cast<uint64_t>(m_qwPosition)) {
    vqeCVolume::LowLevelClose(m_lpStream);
    if (m_bEntryStream)
      OpenEntryBlock(m_lpStream, m_qwBlockPosition);
    else
      vqeCVolume::LowLevelOpen(m_lpStream, 0);
    m_qwPosition = 0;
  }
  // A read with a null buffer discards data; a read that returns 0 ends the loop, so a short block
  // cannot make it spin.
  while (static_cast<uint64_t>(m_qwPosition) < target && m_qwLength > 0) {
    uint64_t left = target - m_qwPosition;
    UINT piece = left < kSkipPiece ? static_cast<UINT>(left) : kSkipPiece;
    UINT got = vqeCVolume::LowLevelRead(m_lpStream, nullptr, piece);
    if (got == 0) break;
    m_qwPosition += got;
  }
}

uint64_t vqeCVolFile::Seek(int64_t offset, UINT from) {
  if (!m_bVolume) return CFile::Seek(offset, from);
  // For example, seeking from the end by -10 in a 100-byte entry gives a target of 90; a target
  // past the end is clamped to the length.
  int64_t base = from == current ? m_qwPosition : from == end ? static_cast<int64_t>(m_qwLength) : 0;
  int64_t target = base + offset;
  if (target < 0) CFile::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strName.c_str());
  if (target > static_cast<int64_t>(m_qwLength)) target = static_cast<int64_t>(m_qwLength);
  // A write stream can only seek to the position it is already at.
  if (!m_bRead) {
    if (target != m_qwPosition) vqeThrowException(VQE_ERR_FILE_WRITE, "write failed");
    return static_cast<uint64_t>(m_qwPosition);
  }
  SkipForward(static_cast<uint64_t>(target));
  return static_cast<uint64_t>(m_qwPosition);
}

BOOL vqeCVolFile::GetStatus(CFileStatus& status) const {
  if (!m_bVolume) {
    if (!CFile::GetStatus(status)) return FALSE;
    // A disk file reports its modification time as its creation and access times too.
    status.m_ctime = status.m_atime = status.m_mtime;
    return TRUE;
  }
  // Without a volume, the status is looked up from the file by its name.
  if (m_Info.lpVolume == nullptr) return CFile::GetStatus(m_strName.c_str(), status);
  return m_Info.lpVolume->FileGetStatus(m_strName.c_str(), status);
}

const void* vqeCVolFile::GetDirDataPtr(DWORD* size) const {
  if (!m_bVolume || m_Info.lpVolume == nullptr) {
    if (size) *size = 0;
    return nullptr;
  }
  return m_Info.lpVolume->FileGetDirData(m_strName.c_str(), size);
}

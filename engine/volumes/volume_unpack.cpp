// Reading entries out of a volume: unpacking to files, status, folder data, and the checks that
// tools run over every block.
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "talvek/exception.h"
#include "talvek/plat/fs.h"
#include "unpack_path.h"
#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

using namespace talvek::vol;

namespace {

// Copies go through a buffer of this many bytes, so an entry of 150000 bytes is read as pieces of
// 65536, 65536 and 18928.
constexpr uint32_t kCopyPiece = 65536;

// Everything before the last slash or backslash, so "a/b\c.txt" gives "a/b"; a name with neither
// gives an empty string, which CreateFolders takes as nothing to create.
std::string ParentFolder(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// `target` only names the file in the failure message; an existing folder or an empty path returns
// at once.
void CreateFolders(const std::string& folder, const std::string& target) {
  if (folder.empty() || plat::fs::IsDirectory(folder)) return;
  if (!plat::fs::CreateDirectoryTree(folder))
    Fail(VQE_ERR_FILE_OPEN_WRITE, "create failed (%s)", target.c_str());
}

}  // namespace

// Reads `entry.length` bytes from the entry's block on the volume's shared stream and writes them
// to `file`; a short read fails, and the stream is closed on every path out, including exceptions,
// before they pass on.
void vqeCVolume::CopyEntryData(const DirEntry& entry, CFile& file) {
  void* stream = m_State->stream;
  OpenEntryBlock(stream, GetBlockPosition(&entry));
  std::vector<uint8_t> piece(kCopyPiece);
  try {
    for (DWORD left = entry.length; left > 0;) {
      DWORD want = left < kCopyPiece ? left : kCopyPiece;
      DWORD got = LowLevelRead(stream, piece.data(), want);
      if (got != want) Fail(VQE_ERR_FILE_READ, "read failed");
      try {
        file.Write(piece.data(), got);
      } catch (CException* error) {
        // The CException is released here, before Fail reports the write failure with the file's
        // path.
        error->Delete();
        Fail(VQE_ERR_FILE_WRITE, "write failed (%s)", file.GetFilePath());
      }
      left -= got;
    }
  } catch (...) {
    LowLevelClose(stream);
    throw;
  }
  LowLevelClose(stream);
}

// An unknown name does nothing; `destPath` wins over `destFolder`, and otherwise UnpackTarget must
// accept the entry's stored path, or the refusal is logged and fails.
void vqeCVolume::FileUnpack(const char* name, const char* destFolder, const char* destPath) {
  const DirEntry* entry = FindEntry(name);
  if (entry == nullptr) return;
  std::string target;
  if (destPath) {
    target = destPath;
  } else if (!UnpackTarget(GetEntrySource(entry), destFolder, target)) {
    vqeiReleaseWriteToLog("unpack of %s refused: its path %s leaves the destination folder", name,
                          GetEntrySource(entry));
    Fail(VQE_ERR_FILE_OPEN_WRITE, "create failed (%s)", GetEntrySource(entry));
  }
  // Folder entries only make the folder itself (and its parents), with no file, times or
  // attributes.
  if (!entry->IsFile()) {
    CreateFolders(target, target);
    return;
  }
  CreateFolders(ParentFolder(target), target);
  CFile file;
  if (!file.Open(target.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
    Fail(VQE_ERR_FILE_OPEN_WRITE, "create failed (%s)", target.c_str());
  try {
    // An entry without a block leaves an empty file.
    if (entry->HasBlock()) CopyEntryData(*entry, file);
  } catch (...) {
    file.Abort();
    plat::fs::DeleteFile(target);  // no half-written file stays behind
    throw;
  }
  file.Close();
  FILETIME time = MakeFileTime(entry->time);
  plat::fs::SetFileTimes(target, nullptr, nullptr, &time);
  // Only the low byte of the stored attribute is applied, with the folder bit cleared so a file is
  // never marked as a folder.
  plat::fs::SetAttributes(target, entry->attribute & 0xFF & ~kAttributeFolder);
}

// Streams into a file the caller opened and keeps; unknown names, a null file or an entry without
// a block return silently, and nothing is undone on failure.
void vqeCVolume::FileUnpack(const char* name, CFile* file) {
  const DirEntry* entry = FindEntry(name);
  if (entry == nullptr || file == nullptr || !entry->HasBlock()) return;
  CopyEntryData(*entry, *file);
}

// Returns 0 for an unknown name. Plain files without kEntryAttribute report attribute 0, and the
// one stored time fills all three times.
int vqeCVolume::FileGetStatus(const char* name, CFileStatus& status) const {
  const DirEntry* entry = FindEntry(name);
  if (entry == nullptr) return 0;
  status = CFileStatus();
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s",
                m_State->directory.Name(*entry));
  bool plainFile = entry->IsFile() && !(entry->flags & kEntryAttribute);
  status.m_attribute = plainFile ? 0 : static_cast<BYTE>(entry->attribute);
  CTime time(MakeFileTime(entry->time));
  status.m_ctime = status.m_mtime = status.m_atime = time;
  status.m_size = entry->length;
  return 1;
}

// An unknown name gives null and a length of 0; `length` may be null.
const void* vqeCVolume::FileGetDirData(const char* name, DWORD* length) const {
  const DirEntry* entry = FindEntry(name);
  if (entry == nullptr) {
    if (length) *length = 0;
    return nullptr;
  }
  uint32_t size = 0;
  const void* data = m_State->directory.DirData(*entry, &size);
  if (length) *length = size;
  return data;
}

// Returns 0 when an argument, the block or the open file is missing, or the header can't be read
// or decoded; `qwPosition` is already filled by then.
int vqeCVolume::GetBlockInfo(const DirEntry* entry, CBlockInfo* info) const {
  if (entry == nullptr || info == nullptr || !entry->HasBlock() || m_State->file == nullptr)
    return 0;
  uint8_t bytes[kBlockHeaderSize];
  BlockHeader header;
  info->qwPosition = GetBlockPosition(entry);
  if (io::ReadAt(m_State->file, info->qwPosition, bytes, sizeof bytes) != sizeof bytes ||
      !header.Decode(bytes))
    return 0;
  info->bCompressed = header.IsCompressed();
  // In a compressed header the field holds the packed size and no CRC; in a stored one it holds
  // the CRC and the packed size equals the length.
  info->dwPacked = header.IsCompressed() ? header.packedOrCrc : header.length;
  info->dwLength = header.length;
  info->dwCRC = header.IsCompressed() ? 0 : header.packedOrCrc;
  return 1;
}

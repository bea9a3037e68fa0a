// Packing files and folders into a volume being written, and closing it with its directory and
// header.
#include <cstring>
#include <vector>

#include "talvek/exception.h"
#include "talvek/plat/sys.h"
#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

using namespace talvek::vol;

namespace {

constexpr uint32_t kReadPiece = 65536;

}  // namespace

void vqeCVolume::FilePack(const char* name, const char* sourcePath, const void* dirData,
                          DWORD dirDataLen, int packType) {
  // With no source path, the name itself is the file read from disk.
  const char* source = sourcePath ? sourcePath : name;
  CFileStatus status;
  if (source == nullptr || !CFile::GetStatus(source, status))
    Fail(VQE_ERR_FILE_OPEN_READ, "file not found (%s)", source);
  // The source path becomes the full name, which AddEntry records as the entry's source and uses
  // for the attribute and time.
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", source);
  // A folder gets an entry, but no file is opened and no data is packed.
  if (status.m_attribute & kAttributeFolder) {
    AddEntry(name, dirData, dirDataLen, status, true, nullptr, packType);
    return;
  }
  CFile file;
  // shareDenyWrite keeps others from writing the file while it is packed.
  if (!file.Open(source, CFile::modeRead | CFile::shareDenyWrite))
    Fail(VQE_ERR_FILE_OPEN_READ, "file not found (%s)", source);
  AddEntry(name, dirData, dirDataLen, status, true, &file, packType);
}

void vqeCVolume::FilePack(const char* name, CFile* file, const void* dirData, DWORD dirDataLen,
                          const CFileStatus* status, int packType) {
  CFileStatus own;
  // When no status is given it is read from the file; with neither, a default status is used.
  if (status == nullptr) {
    if (file) file->GetStatus(own);
    status = &own;
  }
  // Attribute, time and source come from the status only when it carries a full name.
  bool hasFullPath = status->m_szFullName[0] != '\0';
  bool folder = (status->m_attribute & kAttributeFolder) != 0;
  AddEntry(name, dirData, dirDataLen, *status, hasFullPath, folder ? nullptr : file, packType);
}

void vqeCVolume::AddEntry(const char* name, const void* dirData, DWORD dirDataLen,
                          const CFileStatus& status, bool hasFullPath, CFile* file, int packType) {
  State& state = *m_State;
  // Entries are added only while writing; kMaxEntries keeps every name within the index a reader
  // will build.
  if (m_iMode != 1 || name == nullptr) Fail(VQE_ERR_FILE_WRITE, "write failed (%s)", name);
  if (state.packed >= kMaxEntries) Fail(VQE_ERR_FILE_WRITE, "write failed (%s)", name);
  Directory& directory = state.directory;
  DirEntry entry;
  entry.number = state.packed;
  entry.flags = kEntryValid;
  entry.dirData = kNoPosition;
  // Null data with a non-zero length still gets an empty dirData; null data with length 0 gets
  // none.
  if (dirData != nullptr || dirDataLen > 0) {
    entry.dirData = directory.AddDirData(dirData, dirData ? dirDataLen : 0);
    entry.flags |= kEntryDirData;
  }
  entry.name = directory.AddText(name);
  const char* source = hasFullPath ? status.m_szFullName : name;
  // A source equal to the name shares the name's text instead of storing it twice.
  entry.source = std::strcmp(source, name) == 0 ? entry.name : directory.AddText(source);
  if (hasFullPath) {
    entry.attribute = status.m_attribute;
    entry.flags |= kEntryAttribute;
  }
  entry.block = kNoPosition;
  // Only a non-folder with an open file gets a block.
  if (!(status.m_attribute & kAttributeFolder) && file != nullptr) {
    entry.flags |= kEntryFile;
    PackFileData(name, *file, packType, entry);
  }
  // Without a full name, the entry is stamped with the current time.
  FILETIME time = hasFullPath ? status.m_mtime.ToFileTime() : plat::sys::NowAsFileTime();
  entry.time = FileTimeValue(time);
  directory.AddEntry(entry);
  ++state.packed;
}

// Reads the file to its end into one block; an empty file gets no block.
void vqeCVolume::PackFileData(const char* name, CFile& file, int packType, DirEntry& entry) {
  State& state = *m_State;
  std::vector<uint8_t> piece(kReadPiece);
  uint64_t total = 0;
  uint64_t position = 0;
  bool started = false;
  for (;;) {
    UINT got = 0;
    try {
      got = file.Read(piece.data(), kReadPiece);
    } catch (CException* error) {
      error->Delete();
      // A block already started is closed before the read failure is raised.
      if (started) LowLevelClose(state.stream);
      Fail(VQE_ERR_FILE_READ, "read failed");
    }
    if (got == 0) break;
    if (!started) {
      position = LowLevelCreate(state.stream, packType);
      started = true;
    }
    total += got;
    // The length must fit the entry's 32-bit field.
    if (total > 0xFFFFFFFFu) Fail(VQE_ERR_FILE_WRITE, "write failed (%s)", name);
    LowLevelWrite(state.stream, piece.data(), got);
  }
  if (!started) return;
  LowLevelClose(state.stream);
  if (position - m_qwStart > 0xFFFFFFFFu) Fail(VQE_ERR_FILE_WRITE, "volume write failed");
  // Block offsets are stored relative to the volume start: a block at file position 5,096 in a
  // volume starting at 1,000 is stored as 4,096.
  entry.block = static_cast<uint32_t>(position - m_qwStart);
  entry.length = static_cast<uint32_t>(total);
}

void vqeCVolume::WriteDirectoryAndHeader() {
  State& state = *m_State;
  std::vector<uint8_t> directory = state.directory.Serialize();
  // The directory goes in as the last block, after every entry block.
  const uint64_t dirPosition = LowLevelCreate(state.stream, kPackDefault);
  LowLevelWrite(state.stream, directory.data(), static_cast<DWORD>(directory.size()));
  LowLevelClose(state.stream);
  state.stream = LowLevelDisconnect(state.stream);
  uint64_t end = 0;
  // Once the stream is disconnected, the file's size marks the end of the content, and the header
  // is written there.
  if (!io::Size(state.file, end)) Fail(VQE_ERR_FILE_WRITE, "volume write failed");
  if (end - m_qwStart > 0xFFFFFFFFu || end - dirPosition > kMaxDirBlock)
    Fail(VQE_ERR_FILE_WRITE, "volume write failed");  // beyond what the header's fields hold
  CVolHeader header;
  header.dwContentSize = static_cast<DWORD>(end - m_qwStart);
  header.guidMethod = vqeGUID_CompressDeflate;
  header.guidVolume = NewGuid();
  header.wReserved = 0;
  header.wVersion = kFormatVersion;
  header.ftClosed = plat::sys::NowAsFileTime();
  header.dwDirBlockSize = static_cast<DWORD>(end - dirPosition);
  header.byHeaderLength = kHeaderSize;
  std::memcpy(header.szMagic, kMagic, 8);
  uint8_t bytes[kHeaderSize];
  // The header is encoded once so its CRC can be computed over those bytes, then encoded again to
  // put the CRC into them.
  header.Encode(bytes);
  header.dwCRC = CVolHeader::ComputeCRC(bytes);
  header.Encode(bytes);
  // The header goes after the content, so a reader finds it from the file's end.
  if (!io::WriteAt(state.file, end, bytes, sizeof bytes)) Fail(VQE_ERR_FILE_WRITE, "volume write failed");
  // The file's write time is set to the closing time recorded in the header.
  io::SetLastWriteTime(state.file, header.ftClosed);
  m_Header = header;
}

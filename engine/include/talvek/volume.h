#pragma once
// Volumes: the engine's archive files. Many files and folders, each compressed on its own, are
// found through a directory at the end of the file and a 64-byte header that closes it; because
// the header is found from the end, a volume may be appended to any file, typically a program.
#include <cstdint>
#include <memory>

#include "talvek/classes.h"
#include "talvek/compress.h"
#include "talvek/plat/mfc/file.h"
#include "talvek/plat/mfc/string.h"
#include "talvek/plat/win32.h"

namespace talvek::vol {

// One entry of a volume's directory, as it is stored (36 bytes, little-endian).
struct DirEntry {
  static constexpr uint8_t kValid = 0x01;
  static constexpr uint8_t kFile = 0x02;       // clear for a folder
  static constexpr uint8_t kDirData = 0x04;    // folder data in the name pool
  static constexpr uint8_t kAttribute = 0x08;  // the attribute byte is valid
  static constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

  uint32_t number = 0;     // order of packing (24 bits)
  uint8_t flags = 0;
  uint32_t block = 0;      // block header position relative to the volume start, or kNoBlock
  uint32_t name = 0;       // offsets into the name pool
  uint32_t dirData = 0;    // kNoBlock when none
  uint32_t source = 0;
  uint32_t length = 0;
  uint32_t attribute = 0;  // low byte: FILE_ATTRIBUTE_*
  uint64_t time = 0;       // last write, as a file time (UTC)

  bool IsValid() const { return (flags & kValid) != 0; }
  bool IsFile() const { return (flags & kFile) != 0; }
  bool HasBlock() const { return IsFile() && length > 0 && block != kNoBlock; }
};

class Directory;

}  // namespace talvek::vol

class TALVEK_API vqeCVolume : public vqeCObject {
 public:
  static vqeCClass m_rtcvqeCVolume;
  // Mounts the default volumes on the engine's create message, dismounts all on its destroy.
  static void m_rtcvqeCVolumeWinProc(vqeCClass::CExData* data);

  // Open modes.
  static constexpr DWORD kRead = 0;
  static constexpr DWORD kCreate = 1;
  static constexpr DWORD kAppend = 2;
  // Packing types: -1 the stream's default, 0 stored, 1 Deflate fast, 2 Deflate default,
  // 3 Deflate best.
  static constexpr int kPackDefault = -1;
  static constexpr int kPackStored = 0;
  static constexpr int kPackFast = 1;
  static constexpr int kPackNormal = 2;
  static constexpr int kPackBest = 3;

  // The 64 bytes that close a volume, as fields; stored little-endian field by field.
  struct TALVEK_API CVolHeader {
    static constexpr DWORD kSize = 64;
    DWORD dwCRC = 0;            // CRC-32 of the stored bytes 4..63
    DWORD dwContentSize = 0;    // bytes from the volume start to the header
    GUID guidMethod = {};       // vqeGUID_CompressDeflate
    GUID guidVolume = {};       // made when the volume is written
    WORD wReserved = 0;
    WORD wVersion = 0;          // 10001; readers accept 10000..10999
    FILETIME ftClosed = {};     // when the volume was closed (UTC)
    DWORD dwDirBlockSize = 0;   // 24 bits: the directory block with its header
    BYTE byHeaderLength = 64;
    char szMagic[8] = {};       // " vqeVOLF"

    void Encode(BYTE out[kSize]) const;
    void Decode(const BYTE in[kSize]);
    // The CRC the stored bytes should carry.
    static DWORD ComputeCRC(const BYTE bytes[kSize]);
  };

  // What a block looks like on disk (for listing and checking tools).
  struct CBlockInfo {
    uint64_t qwPosition = 0;   // absolute position of the block header in the file
    BOOL bCompressed = FALSE;
    DWORD dwPacked = 0;        // bytes of data stored after the 12-byte block header
    DWORD dwLength = 0;        // the item's length
    DWORD dwCRC = 0;           // CRC of a stored fallback block, 0 otherwise
  };

  explicit vqeCVolume(vqeCObject* parent = nullptr, const char* name = nullptr);
  ~vqeCVolume() override;
  vqeCClass* GetClass() const override { return &m_rtcvqeCVolume; }
  void GetDetails(CString* text) const override;

  // Mode 0 opens an existing volume for reading (a file that is no volume leaves it closed);
  // 1 creates a new file holding a volume; 2 appends a volume to an existing file. An open volume
  // is closed first.
  void Open(const char* path, DWORD mode, int packType = kPackNormal);
  // Writes the directory and the header when writing; releases everything.
  void Close();
  // Releases everything without writing anything more (after a failure while writing).
  void Abort();
  int IsOpen() const { return m_iMode != -1; }
  int GetMode() const { return m_iMode; }

  void FilePack(const char* name, const char* sourcePath = nullptr, const void* dirData = nullptr,
                DWORD dirDataLen = 0, int packType = kPackDefault);
  void FilePack(const char* name, CFile* file, const void* dirData, DWORD dirDataLen,
                const CFileStatus* status, int packType = kPackDefault);
  void FileUnpack(const char* name, const char* destFolder, const char* destPath = nullptr);
  void FileUnpack(const char* name, CFile* file);
  int FileFind(const char* name) const;
  int FileGetStatus(const char* name, CFileStatus& status) const;
  const void* FileGetDirData(const char* name, DWORD* length) const;

  // Tools: the entries in packing order, the block of an entry, and a full check of one entry's
  // stored data (every compressed byte inflated, the stream's own checksum and the stored CRC
  // verified). FileTest gives 0 with the reason when the data is damaged.
  DWORD GetEntryCount() const;
  const char* GetEntryName(DWORD index) const;
  const talvek::vol::DirEntry* GetEntry(DWORD index) const;
  const talvek::vol::DirEntry* FindEntry(const char* name) const;
  int GetBlockInfo(const talvek::vol::DirEntry* entry, CBlockInfo* info) const;
  int FileTest(const char* name, CString* problem) const;
  int FileTestEntry(const talvek::vol::DirEntry* entry, CString* problem) const;
  // Where the entry's block starts in the file (the volume start added); all bits set for none.
  uint64_t GetBlockPosition(const talvek::vol::DirEntry* entry) const;
  uint64_t GetVolumeStart() const { return m_qwStart; }
  const CVolHeader& GetHeader() const { return m_Header; }
  HANDLE GetFileHandle() const;
  const char* GetPath() const;
  const char* GetEntrySource(const talvek::vol::DirEntry* entry) const;

  // 1 when the file holds a valid volume; optionally hands back the header and an open handle
  // positioned at the volume start (closed by the caller with vqeiCloseVolumeHandle).
  static int IsReadable(const char* path, CVolHeader* header = nullptr, HANDLE* file = nullptr);
  // "Not a volume\n\n" in description when the file is not a volume.
  static void VerboseDesc(const char* path, CString* description, CString* second = nullptr,
                          CString* third = nullptr);
  // A local calendar time to a file time (UTC); raises the file exception on failure.
  static void CTimeToFileTime(const CTime* time, FILETIME* fileTime);

  // Block streams: frame and compress every stored item.
  static void* LowLevelConnectTo(HANDLE file, int forReading, int defaultType);
  static void* LowLevelDisconnect(void* stream);
  static uint64_t LowLevelCreate(void* stream, int packType);
  static void LowLevelWrite(void* stream, const void* data, DWORD length);
  static void LowLevelClose(void* stream, const void* extra = nullptr, DWORD extraLength = 0);
  static DWORD LowLevelOpen(void* stream, uint64_t position);
  static DWORD LowLevelRead(void* stream, void* buffer, DWORD length);

 private:
  struct State;
  void OpenForReading(const char* path);
  void ReadDirectory();
  void CheckBlockPositions(uint32_t blocksEnd) const;
  void BuildIndex();
  void OpenForWriting(const char* path, DWORD mode, int packType);
  void WriteDirectoryAndHeader();
  void ReleaseAll();
  void AddEntry(const char* name, const void* dirData, DWORD dirDataLen,
                const CFileStatus& status, bool hasFullPath, CFile* file, int packType);
  void PackFileData(const char* name, CFile& file, int packType, talvek::vol::DirEntry& entry);
  void CopyEntryData(const talvek::vol::DirEntry& entry, CFile& file);
  bool CheckCompressed(const CBlockInfo& block, CString* problem) const;
  bool CheckStored(const CBlockInfo& block, CString* problem) const;

  std::unique_ptr<State> m_State;
  int m_iMode = -1;
  uint64_t m_qwStart = 0;
  CVolHeader m_Header;
};

// Closes a handle that IsReadable handed out.
TALVEK_API void vqeiCloseVolumeHandle(HANDLE file);

// A thin owner of a volume for tools that build volumes.
class TALVEK_API vqeCVolMaker {
 public:
  vqeCVolMaker() = default;
  ~vqeCVolMaker();
  vqeCVolMaker(const vqeCVolMaker&) = delete;
  vqeCVolMaker& operator=(const vqeCVolMaker&) = delete;

  void Open(const char* path, DWORD mode, int packType = vqeCVolume::kPackNormal);
  void Pack(const char* name, const char* sourcePath = nullptr, const void* dirData = nullptr,
            DWORD dirDataLen = 0, int packType = vqeCVolume::kPackDefault);
  void Pack(const char* name, CFile* file, const void* dirData, DWORD dirDataLen,
            const CFileStatus* status, int packType = vqeCVolume::kPackDefault);
  void Unpack(const char* name, const char* destFolder, const char* destPath = nullptr);
  void Unpack(const char* name, CFile* file);
  int GetStatus(const char* name, CFileStatus& status);
  int Find(const char* name);
  void Close();
  vqeCVolume* GetVolume() const { return m_lpVolume; }
  DWORD GetMode() const { return m_dwMode; }

 private:
  vqeCVolume* m_lpVolume = nullptr;
  DWORD m_dwMode = 0;
};

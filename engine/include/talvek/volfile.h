#pragma once
// Files by name, wherever they lie: vqeCVolFile reads a name from the mounted volumes when one of
// them holds it (the newest volume wins) and from the disk otherwise, and lists names by pattern
// over volumes and disk together. vqeCFile opens disk files relative to the current folder or to
// a list of search folders.
#include <string>

#include "talvek/hasharray.h"
#include "talvek/plat/find_data.h"
#include "talvek/plat/mfc/file.h"
#include "talvek/plat/win32.h"
#include "talvek/volume.h"

class TALVEK_API vqeCVolFile : public CFile {
 public:
  static constexpr DWORD kMaxVolumes = 64;

  // One mounted volume.
  struct CVolInfo {
    vqeCVolume* lpVolume = nullptr;  // owned
    DWORD dwMountCount = 0;          // 1 while mounted
    char* lpszPath = nullptr;        // full path, owned (engine memory)
  };
  // Where a name of the index lives.
  struct CFileInfo {
    const talvek::vol::DirEntry* lpEntry = nullptr;
    vqeCVolume* lpVolume = nullptr;
  };

  // The mount table, sorted by the volumes' header times (oldest first), the index of every name
  // in them (none before the first mount) and the number of open searches.
  static CVolInfo m_Volumes[kMaxVolumes];
  static DWORD m_dwVolumesNum;
  static vqeCHashArray<CFileInfo>* m_lpFiles;
  static DWORD m_dwNumOfFinders;

  // The "every volume" argument of Mount and Dismount: the default volumes (Mount), all
  // volumes (Dismount).
  static const char* const kAllVolumes;

  vqeCVolFile();
  // Opens at once; a failure leaves the object closed.
  vqeCVolFile(const char* name, UINT flags);
  ~vqeCVolFile() override;

  // Flags: the system file flags; bit 31 set (a negative value) keeps the open inside the
  // volumes.
  BOOL Open(const char* name, UINT flags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() override;
  void Flush() override;
  uint64_t GetPosition() const override;
  uint64_t GetLength() const override;
  uint64_t Seek(int64_t offset, UINT from) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* data, UINT count) override;
  BOOL GetStatus(CFileStatus& status) const override;
  void SetLength(uint64_t length) override;

  // The folder data of the entry (after its 4-byte length), null when it has none.
  const void* GetDirDataPtr(DWORD* size) const;
  // Reads and writes of named files go to (and come from) this folder when set; null disables.
  void SetCachePath(const char* folder, BOOL createFolders);
  // The cached path of a name (the name itself without a cache folder) and whether it exists.
  BOOL CheckIfCached(const char* name, std::string* path = nullptr,
                     CFileStatus* findData = nullptr) const;

  BOOL IsInVolume() const { return m_bVolume; }
  const char* GetOpenedName() const { return m_strName.c_str(); }

  // The mount table: sorted by the volumes' header times, oldest first; the index of every name
  // in them resolves a name to the newest volume holding it.
  static BOOL Mount(const char* path);
  static BOOL Dismount(const char* path);
  static DWORD GetVolumesNum();
  static const CVolInfo* GetVolumeInfo(DWORD index);
  // Where a name lives in the mounted volumes; null when no volume holds it.
  static const CFileInfo* FindFile(const char* name);

  static BOOL GetStatus(const char* name, CFileStatus& status);
  static UINT Read(const char* name, void* buffer, UINT count);
  static UINT Write(const char* name, const void* data, UINT count);
  static BOOL Exist(const char* name);

  // Listing by pattern over the volumes, then the disk. With separators, the pattern splits at
  // its last separator into a folder and a name part; only names directly in that folder match.
  static HANDLE FindFirst(const char* pattern, const char* separators = nullptr);
  static BOOL FindNext(HANDLE search, CFileStatus& status);
  // The same match as a system find record (attributes, the three times, size, name).
  static BOOL FindNext(HANDLE search, WIN32_FIND_DATAA& findData);
  static const char* FindNext(HANDLE search);
  // Releases the search; the number of matches it gave. A search handle carries a serial: one
  // already closed, or one never given out, finds nothing and closes nothing (0).
  static DWORD FindClose(HANDLE search);
  static DWORD GetNumOfFinders();

 private:
  void Reset();
  BOOL OpenOnDisk(const char* name, UINT flags, CFileException* error);
  BOOL OpenInVolume(const char* name, UINT flags, CFileException* error);
  BOOL OpenCachedStream(const std::string& cached, bool writing, CFileException* error);
  void SkipForward(uint64_t target);

  BOOL m_bVolume = FALSE;
  void* m_lpStream = nullptr;
  uint64_t m_qwLength = 0;
  int64_t m_qwPosition = -1;
  uint64_t m_qwBlockPosition = 0;  // where the stream's block starts (0 for a cached copy)
  BOOL m_bEntryStream = FALSE;     // the stream reads the entry's block inside its volume
  CFileInfo m_Info;
  BOOL m_bRead = TRUE;
  BOOL m_bCache = FALSE;
  BOOL m_bCreateCacheFolders = FALSE;
  char m_szCachePath[MAX_PATH] = {};
  std::string m_strName;
};

class TALVEK_API vqeCFile : public CFile {
 public:
  static constexpr int kSearchSlots = 4096;
  static constexpr int kSearchedSlots = 16;

  vqeCFile();
  ~vqeCFile() override;

  // Stores the folder with a trailing separator.
  void SetPath(int index, const char* folder);
  const char* GetPath(int index) const;
  // The current folder with a trailing separator; ".\" when it cannot be read.
  static std::string GetCurrentPath();
  // The second character is ":", or the first is "\" or "/".
  static BOOL IsFileNameAbsolute(const char* name);

  BOOL Open(const char* name, UINT flags, CFileException* error = nullptr) override;
  // With search 1 a relative name opened without create is tried in the current folder, then in
  // search folders 0 to 15.
  BOOL Open(const char* name, UINT flags, CFileException* error, int search);
  void Close() override;
  const char* GetOpenedFileName() const { return m_strOpened.c_str(); }

 private:
  std::string* m_lpPaths = nullptr;  // the search folders, made at the first SetPath
  std::string m_strOpened;
};

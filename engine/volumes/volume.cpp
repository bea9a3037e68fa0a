// vqeCVolume: opening a volume for reading (the directory is read and indexed once), for writing,
// and closing it.
#include <algorithm>
#include <cstdio>

#include "talvek/exception.h"
#include "talvek/plat/sys.h"
#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

using namespace talvek::vol;

namespace {

// A directory larger than this is taken for damage: even 65535 entries with long names and
// folder data stay far below it.
constexpr uint32_t kMaxDirectoryItem = 64u << 20;

}  // namespace

// State is made here, so every method may use m_State without a null check; a null name falls back
// to "vqeCVolume".
vqeCVolume::vqeCVolume(vqeCObject* parent, const char* name)
    : vqeCObject(parent, name ? name : "vqeCVolume"), m_State(std::make_unique<State>()) {}

// Close may throw while it finishes a volume being written; an engine CException raised there is
// deleted so it does not leave the destructor.
vqeCVolume::~vqeCVolume() {
  try {
    Close();
  } catch (CException* error) {
    error->Delete();
  }
}

void vqeCVolume::GetDetails(CString* text) const {
  char line[MAX_PATH + 64];
  std::snprintf(line, sizeof line, "path %s, mode %d, %u entries\n", m_State->path.c_str(),
                m_iMode, GetEntryCount());
  *text += line;
}

void vqeCVolume::Open(const char* path, DWORD mode, int packType) {
  // Closing first finishes any volume already open, writing its directory if it was being written;
  // a mode other than kRead, kCreate or kAppend leaves the object closed.
  Close();
  if (mode == kRead) {
    OpenForReading(path);
  } else if (mode == kCreate || mode == kAppend) {
    OpenForWriting(path, mode, packType);
  }
}

void vqeCVolume::OpenForReading(const char* path) {
  CVolHeader header;
  HANDLE file = nullptr;
  // A file that does not end in a valid volume header leaves the object closed, and nothing is
  // raised.
  if (!IsReadable(path, &header, &file)) return;
  State& state = *m_State;
  state.file = file;
  state.path = path;
  uint64_t size = 0;
  io::Size(file, size);
  // The content ends just before the header at the end of the file, so data in front of the volume
  // is skipped: a 5,000-byte file whose header counts 3,000 bytes of content starts them at 2,000
  // − kHeaderSize.
  m_qwStart = size - kHeaderSize - header.dwContentSize;
  m_Header = header;
  // Mode 0 is reading, 1 writing and -1 closed; FindEntry answers only in mode 0.
  m_iMode = 0;
  // Any failure from here releases the file, stream and index before the error is raised again, so
  // a failed open leaves nothing half open.
  try {
    state.stream = LowLevelConnectTo(file, 1, kPackNormal);
    if (state.stream == nullptr) Fail(VQE_ERR_FILE_READ, "read failed");
    ReadDirectory();
  } catch (...) {
    ReleaseAll();
    throw;
  }
}

// Reads the directory block, checks it and builds the name index. Damage of any kind raises
// "read failed".
void vqeCVolume::ReadDirectory() {
  State& state = *m_State;
  const uint32_t dirBlock = m_Header.dwDirBlockSize;
  const uint32_t content = m_Header.dwContentSize;
  // The directory block must hold at least a block header and fit inside the content.
  if (dirBlock < kBlockHeaderSize || dirBlock > content) Fail(VQE_ERR_FILE_READ, "read failed");
  // The directory is the last block of the content: with 10,000 bytes of content and a 600-byte
  // directory block, it starts 9,400 bytes after m_qwStart.
  const uint32_t length = OpenEntryBlock(state.stream, m_qwStart + content - dirBlock);
  // The length is checked before the buffer is allocated, so a damaged length cannot ask for an
  // enormous allocation.
  if (length > kMaxDirectoryItem) Fail(VQE_ERR_FILE_READ, "read failed");
  std::vector<uint8_t> bytes(length);
  if (length > 0 && LowLevelRead(state.stream, bytes.data(), length) != length)
    Fail(VQE_ERR_FILE_READ, "read failed");
  LowLevelClose(state.stream);
  std::string problem;
  if (!state.directory.Parse(bytes.data(), bytes.size(), problem)) {
    if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog("volume %s: %s", state.path.c_str(), problem.c_str());
    Fail(VQE_ERR_FILE_READ, "read failed");
  }
  CheckBlockPositions(content - dirBlock);
  BuildIndex();
}

// Every block must lie in front of the directory block.
void vqeCVolume::CheckBlockPositions(uint32_t blocksEnd) const {
  for (const DirEntry& entry : m_State->directory.Entries()) {
    // Invalid entries, entries that are not files, and empty files have no block to check.
    if (!entry.IsValid() || !entry.IsFile() || entry.length == 0) continue;
    // Block offsets are relative to m_qwStart, and each must leave at least a block header's room
    // before the directory block.
    if (entry.block == kNoPosition || entry.block > blocksEnd ||
        blocksEnd - entry.block < kBlockHeaderSize)
      Fail(VQE_ERR_FILE_READ, "read failed");
  }
}

void vqeCVolume::BuildIndex() {
  State& state = *m_State;
  const auto& entries = state.directory.Entries();
  if (entries.empty()) return;
  // The index cannot grow past kIndexLimit, so more than kMaxEntries entries count as damage.
  if (entries.size() > kMaxEntries) Fail(VQE_ERR_FILE_READ, "read failed");
  if (!state.index.Create(static_cast<DWORD>(entries.size() + 1), 0, kIndexGrowBy, kIndexLimit))
    Fail(VQE_ERR_MEMORY, "index failed");
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].IsValid()) continue;
    const char* name = state.directory.Name(entries[i]);
    DWORD* known = state.index.Lookup(name);
    if (known == nullptr) known = state.index.FromHandle(state.index.Add(name));
    if (known) *known = i;  // a later entry of the same name takes the place
  }
}

void vqeCVolume::OpenForWriting(const char* path, DWORD mode, int packType) {
  HANDLE file = mode == kCreate ? io::CreateForWriting(path) : io::OpenForAppending(path);
  if (file == nullptr) Fail(VQE_ERR_FILE_OPEN_WRITE, "volume create failed (%s)", path);
  State& state = *m_State;
  state.file = file;
  state.path = path;
  uint64_t size = 0;
  io::Size(file, size);
  // The new volume starts at the current end of the file: after the existing bytes when appending.
  m_qwStart = size;
  m_iMode = 1;
  state.packed = 0;
  state.stream = LowLevelConnectTo(file, 0, packType);
  if (state.stream == nullptr) {
    ReleaseAll();
    Fail(VQE_ERR_FILE_OPEN_WRITE, "volume create failed (%s)", path);
  }
}

void vqeCVolume::Close() {
  // Only a volume being written has a directory and header to write; if writing them fails,
  // everything is still released before the error is raised again.
  if (m_iMode == 1) {
    try {
      WriteDirectoryAndHeader();
    } catch (...) {
      ReleaseAll();
      throw;
    }
  }
  ReleaseAll();
}

// Drops a volume being written without writing its directory or header.
void vqeCVolume::Abort() { ReleaseAll(); }

void vqeCVolume::ReleaseAll() {
  State& state = *m_State;
  // The stream works on a duplicate of the file handle, so both are released here;
  // LowLevelDisconnect returns null, which clears the field.
  state.stream = LowLevelDisconnect(state.stream);
  if (state.file) io::Close(state.file);
  state.file = nullptr;
  state.index.Destroy();
  state.directory.Clear();
  state.packed = 0;
  m_iMode = -1;
}

DWORD vqeCVolume::GetEntryCount() const {
  return static_cast<DWORD>(m_State->directory.EntryCount());
}

const DirEntry* vqeCVolume::GetEntry(DWORD index) const {
  const auto& entries = m_State->directory.Entries();
  return index < entries.size() ? &entries[index] : nullptr;
}

const char* vqeCVolume::GetEntryName(DWORD index) const {
  const DirEntry* entry = GetEntry(index);
  return entry ? m_State->directory.Name(*entry) : nullptr;
}

const char* vqeCVolume::GetEntrySource(const DirEntry* entry) const {
  return entry ? m_State->directory.Source(*entry) : nullptr;
}

const DirEntry* vqeCVolume::FindEntry(const char* name) const {
  if (m_iMode != 0 || name == nullptr) return nullptr;
  const DWORD* index = m_State->index.Lookup(name);
  return index ? &m_State->directory.Entries()[*index] : nullptr;
}

int vqeCVolume::FileFind(const char* name) const { return FindEntry(name) ? 1 : 0; }

uint64_t vqeCVolume::GetBlockPosition(const DirEntry* entry) const {
  // ~0 marks an entry without a block; otherwise the stored offset becomes a file position by
  // adding m_qwStart.
  if (entry == nullptr || !entry->HasBlock()) return ~0ull;
  return m_qwStart + entry->block;
}

HANDLE vqeCVolume::GetFileHandle() const { return m_State->file; }

const char* vqeCVolume::GetPath() const { return m_State->path.c_str(); }

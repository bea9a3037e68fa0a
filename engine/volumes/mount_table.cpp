// Mounting and dismounting volumes, and the index of their names.
#include "mount_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "talvek/params.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"
#include "vol_directory.h"
#include "vol_format.h"

namespace talvek::vol {
namespace {

void Trace(const char* format, const std::string& path) {
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog(format, path.c_str());
}

bool SamePath(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (plat::text::FoldAscii(static_cast<unsigned char>(*a)) !=
        plat::text::FoldAscii(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

int FindMounted(const std::string& path) {
  MountTable& table = Mounts();
  for (DWORD i = 0; i < table.count; ++i)
    if (SamePath(table.volumes[i].lpszPath, path.c_str())) return static_cast<int>(i);
  return -1;
}

char* CopyPath(const std::string& path) {
  auto* copy = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(path.size() + 1)));
  if (copy) std::memcpy(copy, path.c_str(), path.size() + 1);
  return copy;
}

// Volumes mounted before the engine starts form their own object tree: the first one became the
// root and the later ones its children. A volume is deleted only once no object hangs below it,
// so deleting one never takes other mounted volumes with it.
std::vector<vqeCVolume*>& Waiting() {
  static std::vector<vqeCVolume*> waiting;
  return waiting;
}

void DeleteWhenChildless(vqeCVolume* volume) {
  vqeCObject* parent = volume->GetParent();
  while (parent && volume->GetChild()) parent->InsertChild(volume->GetChild());
  if (volume->GetChild())
    Waiting().push_back(volume);
  else
    delete volume;
  std::vector<vqeCVolume*>& waiting = Waiting();
  for (size_t i = 0; i < waiting.size();) {
    if (waiting[i]->GetChild() == nullptr) {
      delete waiting[i];
      waiting.erase(waiting.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void ReleaseVolume(vqeCVolFile::CVolInfo& info) {
  info.lpVolume->Close();
  DeleteWhenChildless(info.lpVolume);
  vqeMemFree(info.lpszPath);
  info = vqeCVolFile::CVolInfo();
}

// Opens a volume for the table; null (never an exception) when it cannot be read.
vqeCVolume* OpenVolume(const std::string& path) {
  auto* volume = new vqeCVolume(nullptr, nullptr);
  volume->SetName(path.c_str());
  try {
    volume->Open(path.c_str(), vqeCVolume::kRead, vqeCVolume::kPackNormal);
  } catch (CException* error) {
    error->Delete();
  }
  if (!volume->IsOpen()) {
    delete volume;
    return nullptr;
  }
  return volume;
}

void SortByTime() {
  MountTable& table = Mounts();
  std::stable_sort(table.volumes, table.volumes + table.count,
                   [](const vqeCVolFile::CVolInfo& a, const vqeCVolFile::CVolInfo& b) {
                     return FileTimeValue(a.lpVolume->GetHeader().ftClosed) <
                            FileTimeValue(b.lpVolume->GetHeader().ftClosed);
                   });
}

BOOL MountOne(const char* given) {
  std::string path = plat::fs::FullPath(given ? given : "");
  if (path.empty() || !vqeCVolume::IsReadable(path.c_str())) {
    Trace("volume %s skipped: not a valid file", path.empty() ? given : path);
    return FALSE;
  }
  if (FindMounted(path) >= 0) {
    Trace("volume %s skipped: already mounted", path);
    return FALSE;
  }
  MountTable& table = Mounts();
  if (table.count == vqeCVolFile::kMaxVolumes) {
    Trace("volume %s skipped: no room for more volumes", path);
    return FALSE;
  }
  vqeCVolume* volume = OpenVolume(path);
  if (volume == nullptr) {
    Trace("volume %s skipped: not a valid file", path);
    return FALSE;
  }
  table.volumes[table.count++] = vqeCVolFile::CVolInfo{volume, 1, CopyPath(path)};
  Trace("volume %s mounted", path);
  SortByTime();
  RebuildIndex();
  return TRUE;
}

// The folder part of a pattern, with its separator; empty for a bare pattern.
std::string FolderOf(const std::string& pattern) {
  size_t slash = pattern.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
}

bool MatchesProgram(const std::string& pattern, const std::string& program) {
  std::string name = pattern.substr(FolderOf(pattern).size());
  return plat::fs::WildcardMatch(name, program) || plat::fs::WildcardMatch(name, program + ".exe");
}

// Every file the list of patterns finds ("*.vol;*.exe" and the like). The running program counts
// as found by a pattern that matches its name with or without ".exe": on this system it may lie
// outside the current folder and carry no extension, and a volume appended to it must be found.
BOOL MountDefaults() {
  CString list = vqeCPar::DefaultGetString("Volume", "Path");
  const char** patterns = vqeStrTokAlloc(list, ";,", nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  BOOL any = FALSE;
  bool programFound = false;
  std::string program = plat::sys::ExecutablePath();
  std::string programName = program.substr(program.find_last_of('/') + 1);
  for (const char** token = patterns; *token; ++token) {
    std::string pattern = *token;
    std::string folder = FolderOf(pattern);
    std::vector<plat::fs::FileInfo> found;
    plat::fs::Find(folder.empty() ? "." : folder, pattern.substr(folder.size()), found);
    for (const plat::fs::FileInfo& info : found) {
      if (info.IsDirectory()) continue;
      if (MountOne((folder + info.name).c_str())) any = TRUE;
    }
    if (!program.empty() && MatchesProgram(pattern, programName)) programFound = true;
  }
  vqeStrTokFree(patterns);
  if (programFound && FindMounted(plat::fs::FullPath(program)) < 0 &&
      vqeCVolume::IsReadable(program.c_str()) && MountOne(program.c_str()))
    any = TRUE;
  return any;
}

BOOL DismountAll() {
  MountTable& table = Mounts();
  BOOL any = table.count > 0;
  for (DWORD i = table.count; i-- > 0;) ReleaseVolume(table.volumes[i]);  // children first
  table.count = 0;
  delete table.files;
  table.files = nullptr;
  table.infos.clear();
  return any;
}

BOOL DismountOne(const char* given) {
  std::string path = plat::fs::FullPath(given ? given : "");
  int index = FindMounted(path);
  if (index < 0) return FALSE;
  MountTable& table = Mounts();
  vqeCVolFile::CVolInfo& info = table.volumes[index];
  if (--info.dwMountCount > 0) return TRUE;
  Trace("volume %s dismounted", path);
  ReleaseVolume(info);
  std::move(table.volumes + index + 1, table.volumes + table.count, table.volumes + index);
  table.volumes[--table.count] = vqeCVolFile::CVolInfo();
  RebuildIndex();  // the index must not resolve names to the volume that went
  return TRUE;
}

}  // namespace

MountTable& Mounts() {
  static MountTable table;
  return table;
}

void RebuildIndex() {
  MountTable& table = Mounts();
  delete table.files;
  table.files = new NameIndex();
  table.files->Create(NameIndex::kGrowBy);
  table.infos.clear();
  for (DWORD v = table.count; v-- > 0;) {
    vqeCVolume* volume = table.volumes[v].lpVolume;
    for (DWORD e = 0; e < volume->GetEntryCount(); ++e) {
      const DirEntry* entry = volume->GetEntry(e);
      if (!entry->IsValid()) continue;
      const char* name = volume->GetEntryName(e);
      uint32_t known = 0;
      if (table.files->Find(name, known)) continue;
      if (!table.files->Add(name, static_cast<uint32_t>(table.infos.size()))) continue;
      table.infos.push_back(vqeCVolFile::CFileInfo{entry, volume});
    }
  }
}

}  // namespace talvek::vol

using namespace talvek::vol;

const char* const vqeCVolFile::kAllVolumes = reinterpret_cast<const char*>(~uintptr_t{0});

BOOL vqeCVolFile::Mount(const char* path) {
  return path == kAllVolumes ? MountDefaults() : MountOne(path);
}

BOOL vqeCVolFile::Dismount(const char* path) {
  return path == kAllVolumes ? DismountAll() : DismountOne(path);
}

DWORD vqeCVolFile::GetVolumesNum() { return Mounts().count; }

const vqeCVolFile::CVolInfo* vqeCVolFile::GetVolumeInfo(DWORD index) {
  return index < Mounts().count ? &Mounts().volumes[index] : nullptr;
}

const vqeCVolFile::CFileInfo* vqeCVolFile::FindFile(const char* name) {
  MountTable& table = Mounts();
  uint32_t position = 0;
  if (table.files == nullptr || name == nullptr || !table.files->Find(name, position)) return nullptr;
  return &table.infos[position];
}

// The engine class of volumes mounts the default volumes when the engine starts and dismounts
// every volume when it stops.
void vqeCVolume::m_rtcvqeCVolumeWinProc(vqeCClass::CExData* data) {
  if (data->uMsg == WM_CREATE) vqeCVolFile::Mount(vqeCVolFile::kAllVolumes);
  else if (data->uMsg == WM_DESTROY) vqeCVolFile::Dismount(vqeCVolFile::kAllVolumes);
}

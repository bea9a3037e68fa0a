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
  for (DWORD i = 0; i < vqeCVolFile::m_dwVolumesNum; ++i)
    if (SamePath(vqeCVolFile::m_Volumes[i].lpszPath, path.c_str())) return static_cast<int>(i);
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
  vqeCVolFile::CVolInfo* volumes = vqeCVolFile::m_Volumes;
  std::stable_sort(volumes, volumes + vqeCVolFile::m_dwVolumesNum,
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
  if (vqeCVolFile::m_dwVolumesNum == vqeCVolFile::kMaxVolumes) {
    Trace("volume %s skipped: no room for more volumes", path);
    return FALSE;
  }
  vqeCVolume* volume = OpenVolume(path);
  if (volume == nullptr) {
    Trace("volume %s skipped: not a valid file", path);
    return FALSE;
  }
  vqeCVolFile::m_Volumes[vqeCVolFile::m_dwVolumesNum++] =
      vqeCVolFile::CVolInfo{volume, 1, CopyPath(path)};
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
  BOOL any = vqeCVolFile::m_dwVolumesNum > 0;
  delete vqeCVolFile::m_lpFiles;  // its labels live in the volumes' name pools
  vqeCVolFile::m_lpFiles = nullptr;
  for (DWORD i = vqeCVolFile::m_dwVolumesNum; i-- > 0;) ReleaseVolume(vqeCVolFile::m_Volumes[i]);
  vqeCVolFile::m_dwVolumesNum = 0;
  return any;
}

BOOL DismountOne(const char* given) {
  std::string path = plat::fs::FullPath(given ? given : "");
  int index = FindMounted(path);
  if (index < 0) return FALSE;
  vqeCVolFile::CVolInfo* volumes = vqeCVolFile::m_Volumes;
  DWORD& count = vqeCVolFile::m_dwVolumesNum;
  vqeCVolFile::CVolInfo& info = volumes[index];
  if (--info.dwMountCount > 0) return TRUE;
  Trace("volume %s dismounted", path);
  delete vqeCVolFile::m_lpFiles;  // rebuilt below without the names of the volume that goes
  vqeCVolFile::m_lpFiles = nullptr;
  ReleaseVolume(info);
  std::move(volumes + index + 1, volumes + count, volumes + index);
  volumes[--count] = vqeCVolFile::CVolInfo();
  RebuildIndex();
  return TRUE;
}

}  // namespace

void RebuildIndex() {
  delete vqeCVolFile::m_lpFiles;
  auto* files = new vqeCHashArray<vqeCVolFile::CFileInfo>();
  vqeCVolFile::m_lpFiles = files;
  if (!files->Create(kFilesSize, 0, kFilesGrowBy, kFilesLimit)) return;
  for (DWORD v = vqeCVolFile::m_dwVolumesNum; v-- > 0;) {
    vqeCVolume* volume = vqeCVolFile::m_Volumes[v].lpVolume;
    for (DWORD e = 0; e < volume->GetEntryCount(); ++e) {
      const DirEntry* entry = volume->GetEntry(e);
      const char* name = volume->GetEntryName(e);
      if (!entry->IsValid() || files->Find(name) != files->kNotFound) continue;
      if (vqeCVolFile::CFileInfo* info = files->FromHandle(files->Add(name)))
        *info = vqeCVolFile::CFileInfo{entry, volume};
    }
  }
}

}  // namespace talvek::vol

using namespace talvek::vol;

const char* const vqeCVolFile::kAllVolumes = reinterpret_cast<const char*>(~uintptr_t{0});
vqeCVolFile::CVolInfo vqeCVolFile::m_Volumes[vqeCVolFile::kMaxVolumes];
DWORD vqeCVolFile::m_dwVolumesNum = 0;
vqeCHashArray<vqeCVolFile::CFileInfo>* vqeCVolFile::m_lpFiles = nullptr;
DWORD vqeCVolFile::m_dwNumOfFinders = 0;

BOOL vqeCVolFile::Mount(const char* path) {
  return path == kAllVolumes ? MountDefaults() : MountOne(path);
}

BOOL vqeCVolFile::Dismount(const char* path) {
  return path == kAllVolumes ? DismountAll() : DismountOne(path);
}

DWORD vqeCVolFile::GetVolumesNum() { return m_dwVolumesNum; }

const vqeCVolFile::CVolInfo* vqeCVolFile::GetVolumeInfo(DWORD index) {
  return index < m_dwVolumesNum ? &m_Volumes[index] : nullptr;
}

const vqeCVolFile::CFileInfo* vqeCVolFile::FindFile(const char* name) {
  if (m_lpFiles == nullptr || name == nullptr) return nullptr;
  return m_lpFiles->Lookup(name);
}

// The engine class of volumes mounts the default volumes when the engine starts and dismounts
// every volume when it stops.
void vqeCVolume::m_rtcvqeCVolumeWinProc(vqeCClass::CExData* data) {
  if (data->uMsg == WM_CREATE) vqeCVolFile::Mount(vqeCVolFile::kAllVolumes);
  else if (data->uMsg == WM_DESTROY) vqeCVolFile::Dismount(vqeCVolFile::kAllVolumes);
}

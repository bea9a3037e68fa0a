// Listing names by pattern: first the names of the mounted volumes, then the disk; a disk file
// that a volume also holds is listed once, from the volume.
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mount_table.h"
#include "serial_handles.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"

namespace {

struct Search {
  bool hasPattern = false;
  bool hasSeparators = false;
  std::string separators;
  std::string pattern;
  std::string folderPart;  // with its separator
  std::string namePart;
  DWORD slot = 0;  // the next slot of the index to look at (each search keeps its own)
  bool diskStarted = false;
  std::vector<plat::fs::FileInfo> disk;
  size_t diskPosition = 0;
  std::string result;
  DWORD matches = 0;
};

// Open searches by handle: a closed search's handle, or one never given out, finds nothing.
talvek::vol::SerialHandles<Search>& Searches() {
  static talvek::vol::SerialHandles<Search> table;
  return table;
}

// Both separators name the same folder: volumes packed here store "/", lists written for the old
// system say "\\".
bool StartsWithFolded(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (plat::fs::IsSeparator(text[i]) && plat::fs::IsSeparator(prefix[i])) continue;
    else if (plat::text::FoldAscii(static_cast<unsigned char>(text[i])) !=
        plat::text::FoldAscii(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool Accepts(const Search& search, const std::string& candidate) {
  if (!search.hasPattern) return true;
  if (!search.hasSeparators) return vqeStrMatch(search.pattern.c_str(), candidate.c_str(), 0, 0) != 0;
  if (!StartsWithFolded(candidate, search.folderPart)) return false;
  std::string rest = candidate.substr(search.folderPart.size());
  if (rest.find_first_of(search.separators) != std::string::npos) return false;
  return search.namePart.empty() || vqeStrMatch(search.namePart.c_str(), rest.c_str(), 0, 0) != 0;
}

// The next candidate name, from the index and then from the disk; false when both are used up.
bool NextCandidate(Search& search, std::string& candidate) {
  vqeCHashArray<vqeCVolFile::CFileInfo>* files = vqeCVolFile::m_lpFiles;
  while (files && search.slot < files->GetTableSize()) {
    const char* label = files->SlotAt(search.slot++).lpszLabel;
    if (label == nullptr) continue;
    candidate = label;
    return true;
  }
  search.slot = ALL_BITS;  // the index is done, even if a mount adds names later
  if (!search.diskStarted) {
    search.diskStarted = true;
    std::string folder = search.folderPart.empty() ? "." : search.folderPart;
    std::string pattern = search.namePart.empty() ? "*" : search.namePart;
    plat::fs::Find(folder, pattern, search.disk);
  }
  while (search.diskPosition < search.disk.size()) {
    const plat::fs::FileInfo& info = search.disk[search.diskPosition++];
    if (info.IsDirectory()) continue;
    candidate = search.folderPart + info.name;
    if (vqeCVolFile::FindFile(candidate.c_str())) continue;  // the volume's copy is the one found
    return true;
  }
  return false;
}

bool Advance(Search& search, CFileStatus& status) {
  std::string candidate;
  while (NextCandidate(search, candidate)) {
    if (!Accepts(search, candidate)) continue;
    if (!vqeCVolFile::GetStatus(candidate.c_str(), status)) continue;
    search.result = candidate;
    ++search.matches;
    return true;
  }
  return false;
}

}  // namespace

HANDLE vqeCVolFile::FindFirst(const char* pattern, const char* separators) {
  auto search = std::make_unique<Search>();
  search->pattern = pattern ? pattern : "";
  search->hasPattern = !search->pattern.empty();
  search->hasSeparators = separators != nullptr && *separators != '\0';
  if (search->hasSeparators) {
    search->separators = separators;
    size_t last = search->pattern.find_last_of(search->separators);
    if (last != std::string::npos) search->folderPart = search->pattern.substr(0, last + 1);
    search->namePart = search->pattern.substr(search->folderPart.size());
  } else {
    search->namePart = search->pattern;
  }
  HANDLE handle = Searches().Add(std::move(search));
  if (handle != nullptr) ++m_dwNumOfFinders;
  return handle;
}

BOOL vqeCVolFile::FindNext(HANDLE handle, CFileStatus& status) {
  Search* search = Searches().Find(handle);
  return search && Advance(*search, status) ? TRUE : FALSE;
}

BOOL vqeCVolFile::FindNext(HANDLE handle, WIN32_FIND_DATAA& findData) {
  CFileStatus status;
  Search* search = Searches().Find(handle);
  if (search == nullptr || !Advance(*search, status)) return FALSE;
  std::memset(&findData, 0, sizeof findData);
  findData.dwFileAttributes = status.m_attribute;
  findData.ftCreationTime = status.m_ctime.ToFileTime();
  findData.ftLastAccessTime = status.m_atime.ToFileTime();
  findData.ftLastWriteTime = status.m_mtime.ToFileTime();
  findData.nFileSizeHigh = static_cast<DWORD>(status.m_size >> 32);
  findData.nFileSizeLow = static_cast<DWORD>(status.m_size);
  std::snprintf(findData.cFileName, sizeof findData.cFileName, "%s", search->result.c_str());
  return TRUE;
}

const char* vqeCVolFile::FindNext(HANDLE handle) {
  CFileStatus status;
  Search* search = Searches().Find(handle);
  if (search == nullptr || !Advance(*search, status)) return nullptr;
  return search->result.c_str();
}

DWORD vqeCVolFile::FindClose(HANDLE handle) {
  std::unique_ptr<Search> search = Searches().Remove(handle);
  if (search == nullptr) return 0;
  if (m_dwNumOfFinders > 0) --m_dwNumOfFinders;
  return search->matches;
}

DWORD vqeCVolFile::GetNumOfFinders() { return m_dwNumOfFinders; }

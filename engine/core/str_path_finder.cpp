// The recursive file finder: a stack of open folder levels over the platform's directory
// searches, walked depth first.
#include <cstring>
#include <string>

#include "talvek/core.h"
#include "talvek/plat/find_data.h"
#include "talvek/plat/fs.h"
#include "talvek/strings.h"

namespace {

// hSearch holds the plat::fs::Finder that EnterLevel created for that cell.
plat::fs::Finder* Search(const vqeCPathFinder::CStackCell& cell) {
  return static_cast<plat::fs::Finder*>(cell.hSearch);
}

// Gives nullptr on null input or failed allocation; SplitLists then gets an empty token array for
// that list.
char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  size_t length = std::strlen(text) + 1;
  char* copy = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(length)));
  if (copy != nullptr) std::memcpy(copy, text, length);
  return copy;
}

// Joins the non-empty parts with "\\".
std::string JoinPath(std::initializer_list<const char*> parts) {
  std::string path;
  for (const char* part : parts) {
    if (part == nullptr || *part == '\0') continue;
    if (!path.empty()) path += '\\';
    path += part;
  }
  return path;
}

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Cuts to MAX_PATH-1 characters so a MAX_PATH buffer stays terminated.
void CopyCut(char* out, const std::string& text) {
  size_t length = text.size() < MAX_PATH - 1 ? text.size() : MAX_PATH - 1;
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

}  // namespace

// The lists are copied here and only split on the first FindNext, so SetTokenizationMethod can
// still change how they are split; by default ";" and "," separate and empty tokens are dropped.
vqeCPathFinder::vqeCPathFinder(const char* roots, const char* files, const char* returnFolders,
                               const char* enterFolders, const char* extraPaths)
    : m_Method{";,", nullptr, nullptr, nullptr, nullptr, nullptr, VQE_TOK_DROP_EMPTY} {
  const char* lists[kLists] = {roots, files, returnFolders, enterFolders, extraPaths};
  for (int i = 0; i < kLists; ++i) m_lpszLists[i] = CopyText(lists[i]);
}

// Each open level owns its search, so every search is deleted before the stack memory is freed.
vqeCPathFinder::~vqeCPathFinder() {
  while (m_dwDepth > 0) delete Search(m_lpStack[--m_dwDepth]);
  vqeMemFree(m_lpStack);
  for (int i = 0; i < kLists; ++i) {
    vqeMemFree(m_lpszLists[i]);
    vqeStrTokFree(m_lpTokens[i]);
  }
}

void vqeCPathFinder::SetTokenizationMethod(const char* separators, const char* softSeparators,
                                           const char* trim, const char* ignore,
                                           const char* quotes, const char* terminators,
                                           DWORD flags) {
  // Once the lists are split, a new method is ignored.
  if (m_bSplit) return;
  m_Method = Method{separators, softSeparators, trim, ignore, quotes, terminators, flags};
}

void vqeCPathFinder::SplitLists() {
  m_bSplit = true;
  for (int i = 0; i < kLists; ++i) {
    const char* text = m_lpszLists[i];
    // An empty roots string means the current folder, while a null one gives no roots, leaving
    // only the extra paths.
    if (i == kRoots && text != nullptr && *text == '\0') text = ".";
    m_lpTokens[i] = vqeStrTokAlloc(text, m_Method.separators, m_Method.softSeparators,
                                   m_Method.trim, m_Method.ignore, m_Method.quotes,
                                   m_Method.terminators, m_Method.flags);
    m_lpszLists[i] = static_cast<char*>(vqeMemFree(m_lpszLists[i]));
  }
  m_lpCurrent = m_lpTokens[kRoots];
}

// Both a level ending without a result and entering a folder yield null from NextFromLevel, so the
// loop continues until a result appears or no top entry opens. m_bDone makes later calls return
// null at once. The result is m_szResult, overwritten by the next call.
const char* vqeCPathFinder::FindNext() {
  if (!m_bSplit) SplitLists();
  while (!m_bDone) {
    if (m_dwDepth == 0 && !StartNextTop()) {
      m_bDone = TRUE;
      break;
    }
    if (const char* result = NextFromLevel()) return result;
  }
  return nullptr;
}

const WIN32_FIND_DATAA* vqeCPathFinder::GetFindData() const {
  return m_dwDepth ? &m_lpStack[m_dwDepth - 1].FindData : nullptr;
}

vqeCPathFinder::CStackCell* vqeCPathFinder::CurrentCell() const {
  return m_dwDepth ? &m_lpStack[m_dwDepth - 1] : nullptr;
}

// The next root, or once the roots are used up, the next extra path.
bool vqeCPathFinder::StartNextTop() {
  if (m_dwPhase == 0 && (m_lpCurrent == nullptr || *m_lpCurrent == nullptr)) {
    m_dwPhase = 1;
    m_lpCurrent = m_lpTokens[kExtraPaths];
  }
  while (m_lpCurrent != nullptr && *m_lpCurrent != nullptr) {
    m_lpszTop = *m_lpCurrent++;
    m_szFolder[0] = '\0';
    if (EnterLevel(nullptr)) return true;
  }
  // Reached when every remaining root failed to open; the recursive call finds the roots used up
  // and switches to the extra paths.
  if (m_dwPhase == 0) return StartNextTop();
  return false;
}

bool vqeCPathFinder::EnterLevel(const char* subFolder) {
  // saved goes into the cell so LeaveLevel can cut m_szFolder back to the parent folder.
  DWORD saved = static_cast<DWORD>(std::strlen(m_szFolder));
  if (subFolder != nullptr) {
    std::string folder = JoinPath({m_szFolder, subFolder});
    if (folder.size() >= MAX_PATH) return false;  // deeper than a path can name
    CopyCut(m_szFolder, folder);
  }
  // In phase 1 the extra path itself is the search pattern; in phase 0, root "src" with folder
  // "a\b" gives "src\a\b\*.*", and entries are filtered by the lists.
  std::string pattern = m_dwPhase == 1 ? std::string(m_lpszTop)
                                       : JoinPath({m_lpszTop, m_szFolder, "*.*"});
  CStackCell cell{};
  cell.dwFolderLength = saved;
  auto* search = new plat::fs::Finder;
  plat::fs::FileInfo info;
  if (search->First(pattern, info)) {  // a folder that cannot be read counts as empty
    plat::fs::ToFindData(info, cell.FindData);
    cell.bPending = TRUE;
  }
  cell.hSearch = search;
  if (!Push(cell)) {
    delete search;
    // Cutting the folder back lets a failed enter leave the walk where it was.
    m_szFolder[saved] = '\0';
    return false;
  }
  return true;
}

bool vqeCPathFinder::Push(CStackCell cell) {
  if (m_dwDepth == m_dwCapacity) {
    // Capacity doubles from 8 cells; on a failed reallocation the stack and depth stay unchanged.
    DWORD capacity = m_dwCapacity ? 2 * m_dwCapacity : 8;
    void* grown = vqesidvqeMemReAlloc(m_lpStack, static_cast<DWORD>(capacity * sizeof(CStackCell)));
    if (grown == nullptr) return false;
    m_lpStack = static_cast<CStackCell*>(grown);
    m_dwCapacity = capacity;
  }
  m_lpStack[m_dwDepth++] = cell;
  return true;
}

// Closes the innermost level; the folder just finished may itself be a result.
const char* vqeCPathFinder::LeaveLevel() {
  CStackCell& cell = m_lpStack[--m_dwDepth];
  delete Search(cell);
  m_szFolder[cell.dwFolderLength] = '\0';
  if (m_dwDepth == 0) return nullptr;
  // The parent cell's FindData still names the folder just left, as only ReadEntry replaces it, so
  // a matching folder is returned after its contents, joined with the restored parent folder.
  const char* finished = m_lpStack[m_dwDepth - 1].FindData.cFileName;
  return MatchesAny(kReturnFolders, finished) ? MakeResult(finished) : nullptr;
}

bool vqeCPathFinder::ReadEntry(CStackCell& cell) {
  plat::fs::FileInfo info;
  // bPending keeps an entry read by First or an earlier call that is not yet judged, so none is
  // skipped.
  if (cell.bPending) return true;
  if (Search(cell) == nullptr || !Search(cell)->Next(info)) return false;
  plat::fs::ToFindData(info, cell.FindData);
  cell.bPending = TRUE;
  return true;
}

// Judges the entries of the innermost level until one is a result, a folder is entered or the
// level ends.
const char* vqeCPathFinder::NextFromLevel() {
  for (;;) {
    CStackCell& cell = m_lpStack[m_dwDepth - 1];
    if (!ReadEntry(cell)) return LeaveLevel();
    cell.bPending = FALSE;
    const char* name = cell.FindData.cFileName;
    if (IsDotEntry(name)) continue;
    if (cell.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Extra-path searches never descend; their files skip the files list because the pattern
      // already chose them.
      if (m_dwPhase == 1) continue;
      // A folder too deep to name is judged as an empty one that was entered.
      if (MatchesAny(kEnterFolders, name) && EnterLevel(name)) return nullptr;
      // A folder that was not entered, or whose entering failed, is returned at once; an entered
      // one is returned later by LeaveLevel.
      if (MatchesAny(kReturnFolders, name)) return MakeResult(name);
      continue;
    }
    if (m_dwPhase == 1 || MatchesAny(kFiles, name)) return MakeResult(name);
  }
}

const char* vqeCPathFinder::MakeResult(const char* name) {
  std::string path;
  if (m_dwPhase == 1) {
    char folder[MAX_PATH];
    // Gives the extra path's drive and folder, ending with a separator when there is a folder:
    // "data\*.bin" and "x.bin" give "data\x.bin".
    vqeStrMakePath(folder, m_lpszTop, m_lpszTop, nullptr, nullptr);
    path = std::string(folder) + name;
  } else {
    path = JoinPath({m_lpszTop, m_szFolder, name});
  }
  // Drops the ".\" that the default root adds: ".\sub\a.txt" becomes "sub\a.txt".
  if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/')) path.erase(0, 2);
  CopyCut(m_szResult, path);
  ++m_iNumFound;
  return m_szResult;
}

bool vqeCPathFinder::MatchesAny(List list, const char* name) const {
  // Matching ignores case and uses no path mode, so "*" crosses separators; an empty list matches
  // nothing.
  for (const char** pattern = m_lpTokens[list]; pattern != nullptr && *pattern; ++pattern)
    if (vqeStrMatch(*pattern, name, 0, 0)) return true;
  return false;
}

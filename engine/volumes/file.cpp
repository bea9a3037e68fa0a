// vqeCFile: disk files relative to the current folder or to a list of search folders.
#include <string>

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"

namespace {

// Both backslash and slash count as separators.
bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

}  // namespace

vqeCFile::vqeCFile() = default;

vqeCFile::~vqeCFile() { delete[] m_lpPaths; }

// An index outside the slots is ignored; the slots are allocated on first use, and a non-empty
// folder gains a backslash, so "data" becomes "data\".
void vqeCFile::SetPath(int index, const char* folder) {
  if (index < 0 || index >= kSearchSlots) return;
  if (m_lpPaths == nullptr) m_lpPaths = new std::string[kSearchSlots];
  std::string path = folder ? folder : "";
  if (!path.empty() && !EndsWithSeparator(path)) path += '\\';
  m_lpPaths[index] = path;
}

// An empty string when no slots exist or the index is out of range.
const char* vqeCFile::GetPath(int index) const {
  return m_lpPaths && index >= 0 && index < kSearchSlots ? m_lpPaths[index].c_str() : "";
}

std::string vqeCFile::GetCurrentPath() {
  std::string current = plat::fs::GetCurrentDirectory();
  // Falls back to ".\" when no current folder is known.
  if (current.empty()) return ".\\";
  if (!EndsWithSeparator(current)) current += '\\';
  return current;
}

BOOL vqeCFile::IsFileNameAbsolute(const char* name) {
  if (name == nullptr || name[0] == '\0') return FALSE;
  // A drive colon or a leading separator makes a name absolute; name[1] is at worst the terminator
  // here.
  return name[1] == ':' || name[0] == '\\' || name[0] == '/';
}

BOOL vqeCFile::Open(const char* name, UINT flags, CFileException* error) {
  return Open(name, flags, error, 0);
}

BOOL vqeCFile::Open(const char* name, UINT flags, CFileException* error, int search) {
  m_strOpened.clear();
  if (name == nullptr) return CFile::Open(name, flags, error);
  // Searching is tried only for mode 1, a relative name and no creation: the current folder first,
  // then each non-empty slot in order, the first success winning and its path kept.
  if (search == 1 && !IsFileNameAbsolute(name) && !(flags & modeCreate)) {
    std::string path = GetCurrentPath() + name;
    if (CFile::Open(path.c_str(), flags, error)) {
      m_strOpened = path;
      return TRUE;
    }
    for (int i = 0; m_lpPaths && i < kSearchedSlots; ++i) {
      if (m_lpPaths[i].empty()) continue;
      path = m_lpPaths[i] + name;
      if (CFile::Open(path.c_str(), flags, error)) {
        m_strOpened = path;
        return TRUE;
      }
    }
    return FALSE;
  }
  // Otherwise one attempt: absolute names as given, relative ones under the current folder.
  std::string path = IsFileNameAbsolute(name) ? std::string(name) : GetCurrentPath() + name;
  if (!CFile::Open(path.c_str(), flags, error)) return FALSE;
  m_strOpened = path;
  return TRUE;
}

void vqeCFile::Close() {
  CFile::Close();
  m_strOpened.clear();
}

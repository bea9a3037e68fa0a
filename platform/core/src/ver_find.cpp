// VerFindFile: where a shared file is and where it should go.
#include <cstring>

#include "fs_internal.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ver.h"

namespace plat::ver {
namespace {

// Keeps at least one character, so "/" stays "/" while "/opt/app//" becomes "/opt/app".
std::string WithoutTrailingSeparator(std::string_view folder) {
  std::string text(folder);
  while (text.size() > 1 && fs::IsSeparator(text.back())) text.pop_back();
  return text;
}

bool SameFolder(const std::string& a, const std::string& b) {
  return fs::Resolve(a) == fs::Resolve(b);
}

// Copies the text with its terminator when it fits; false (and an empty text) otherwise.
bool Give(const std::string& text, char* buffer, UINT* length) {
  // With no length pointer nothing is given and the call counts as fitted. Otherwise *length is
  // always set to the size needed with the terminator, e.g. 9 for "/usr/lib".
  if (length == nullptr) return true;
  UINT room = *length;
  *length = static_cast<UINT>(text.size() + 1);
  if (buffer == nullptr || room < text.size() + 1) {
    if (buffer != nullptr && room > 0) buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

DWORD VerFindFile(DWORD flags, std::string_view fileName, std::string_view /*windowsDir*/,
                  std::string_view appDir, char* curDir, UINT* curDirLength, char* destDir,
                  UINT* destDirLength) {
  const std::string system = fs::SystemDirectory();
  const std::string app = WithoutTrailingSeparator(appDir);
  // Shared files, and calls without an application folder, go to the system folder; the system
  // folder is also searched first for the current copy.
  const std::string dest = (flags & VFFF_ISSHAREDFILE) || app.empty() ? system : app;
  std::string cur;
  for (const std::string& folder : {system, app}) {
    if (!folder.empty() && fs::Exists(folder + "/" + std::string(fileName))) {
      cur = folder;
      break;
    }
  }
  DWORD result = 0;
  // Both flags need a found copy; with none, cur stays empty and is given back as an empty text.
  if (!cur.empty() && !SameFolder(cur, dest)) result |= VFF_CURNEDEST;
  std::string native;
  if (!cur.empty() && fs::detail::ResolveNative(cur + "/" + std::string(fileName), native) &&
      fs::detail::LockedByAnotherOpen(native))
    result |= VFF_FILEINUSE;
  if (!Give(cur, curDir, curDirLength)) result |= VFF_BUFFTOOSMALL;
  if (!Give(dest, destDir, destDirLength)) result |= VFF_BUFFTOOSMALL;
  // The whole outcome is in the returned bits, so the last error is cleared.
  err::SetLastError(ERROR_SUCCESS);
  return result;
}

}  // namespace plat::ver

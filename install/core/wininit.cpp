/*
 * Keeps the restart-operations file in the Windows folder: WriteWininitLine appends one line,
 * adding the "[Rename]" header when the file does not yet exist, and RemovePendingFilesIn reads it
 * line by line, performs at once the deletions queued for one folder and rewrites the file without
 * their lines.
 */
#include "wininit.h"

#include "talvek/plat/fs.h"

std::string WininitPath() {
  // The path is cut to at most 259 characters.
  return (plat::fs::WindowsDirectory() + "/WININIT.INI").substr(0, 259);
}

// A null first writes "NUL", so the line queues deletion of second; the file is opened exclusively
// for appending and created if absent, and the result is true only when every byte was written.
bool WriteWininitLine(const char* first, const char* second) {
  std::string path = WininitPath();
  std::string text;
  if (!plat::fs::Exists(path)) text = "[Rename]\n";
  text += first ? first : "NUL";
  if (second) text += std::string("=") + second + "\n";
  plat::fs::OpenMode mode;
  mode.read = false;
  mode.write = true;
  mode.append = true;
  mode.disposition = plat::fs::Disposition::OpenAlways;
  mode.share = plat::fs::Share::Exclusive;
  plat::fs::File file;
  DWORD written = 0;
  return file.Open(path, mode) &&
         file.Write(text.data(), static_cast<DWORD>(text.size()), written) &&
         written == text.size();
}

namespace {

// Reads 4 KB chunks until a read fails or returns nothing; a file that cannot be opened gives an
// empty string, which the caller takes as nothing to do.
std::string ReadWholeFile(const std::string& path) {
  plat::fs::File file;
  std::string text;
  if (!file.Open(path, plat::fs::OpenMode{})) return text;
  char buffer[4096];
  DWORD done = 0;
  while (file.Read(buffer, sizeof buffer, done) && done > 0) text.append(buffer, done);
  return text;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  plat::fs::OpenMode mode;
  mode.write = true;
  mode.disposition = plat::fs::Disposition::CreateAlways;
  mode.share = plat::fs::Share::Exclusive;
  plat::fs::File file;
  DWORD written = 0;
  return file.Open(path, mode) && file.Write(text.data(), static_cast<DWORD>(text.size()), written) &&
         written == text.size();
}

// Folders are compared as exact strings after Resolve, FullPath and stripping trailing separators,
// so "C:/Temp/" and "C:/Temp" are equal.
bool SameFolder(const std::string& a, const std::string& b) {
  auto normal = [](const std::string& folder) {
    std::string full = plat::fs::FullPath(plat::fs::Resolve(folder));
    while (full.size() > 1 && plat::fs::IsSeparator(full.back())) full.pop_back();
    return full;
  };
  return normal(a) == normal(b);
}

// The file of a "NUL=<path>" line when it lies directly in `folder`, else empty.
std::string PendingDeletionIn(const std::string& line, const std::string& folder) {
  const std::string prefix = "NUL=";
  if (line.compare(0, prefix.size(), prefix) != 0) return {};
  std::string path = line.substr(prefix.size());
  size_t slash = path.find_last_of("/\\");
  // A path with no separator or containing ".." is never treated as lying in folder.
  if (slash == std::string::npos || path.find("..") != std::string::npos) return {};
  return SameFolder(path.substr(0, slash), folder) ? path : std::string();
}

}  // namespace

void RemovePendingFilesIn(const std::string& folder) {
  std::string path = WininitPath();
  std::string text = ReadWholeFile(path);
  if (text.empty()) return;
  std::string kept;
  bool changed = false;
  size_t start = 0;
  // A line is dropped when it names a file in folder that is now deleted or already absent; empty
  // lines are dropped too, every other line is kept.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    std::string file = PendingDeletionIn(line, folder);
    if (!file.empty() && (plat::fs::DeleteFile(file) || !plat::fs::Exists(file))) {
      changed = true;
      continue;
    }
    if (!line.empty()) kept += line + "\n";
  }
  // The file is left untouched when no line went; when only the header remains, the file itself is
  // deleted.
  if (!changed) return;
  if (kept == "[Rename]\n")
    plat::fs::DeleteFile(path);
  else
    WriteWholeFile(path, kept);
}

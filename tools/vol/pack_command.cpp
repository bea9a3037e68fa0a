// create and append: files and folders (folders recursively) packed under the names they were
// given, relative to the current folder.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "output.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"
#include "talvek/volume.h"

namespace voltool {
namespace {

// One entry to pack; a folder becomes an entry of its own as well as the source of its contents.
struct Item {
  std::string name;  // the entry name, with "\" between folders
  std::string path;  // where it is on disk
  bool folder = false;
};

// The entry name of a path given on the command line: its components joined with "\", "."
// dropped. Absolute paths and paths that climb with ".." have no such name.
bool EntryName(const std::string& given, std::string& name) {
  // "a/./b" becomes "a\b", "./x/" becomes "x", and empty parts from doubled separators drop out.
  // "." alone leaves an empty name and fails, and so does any ".." part, as in "a/../b".
  if (given.empty() || plat::fs::IsAbsolute(given)) return false;
  name.clear();
  size_t start = 0;
  // The <= bound makes the text after the last separator count as a part too.
  while (start <= given.size()) {
    size_t end = given.find_first_of("\\/", start);
    if (end == std::string::npos) end = given.size();
    std::string part = given.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") name += (name.empty() ? "" : "\\") + part;
    start = end + 1;
  }
  return !name.empty();
}

// Gathers every Item, folders depth-first in the order given, before anything is written, so a bad
// path fails before the archive is opened.
class Collector {
 public:
  explicit Collector(const std::string& archive) : archive_(plat::fs::FullPath(archive)) {}

  bool Add(const std::string& given) {
    std::string name;
    if (!EntryName(given, name)) {
      Error(given + ": give a path below the current folder (no absolute paths, no \"..\")");
      return false;
    }
    plat::fs::FileInfo info;
    if (!plat::fs::GetFileInfo(given, info)) {
      Error(given + ": no such file or folder");
      return false;
    }
    Walk(given, name, info.IsDirectory());
    return true;
  }

  const std::vector<Item>& Items() const { return items_; }

 private:
  void Walk(const std::string& path, const std::string& name, bool folder) {
    // The full-path comparison also catches the archive when it sits inside a folder being packed.
    if (plat::fs::FullPath(path) == archive_) return;  // never pack the archive into itself
    // The case-insensitive check means a path given twice, or "data" plus "data/a.txt", adds each
    // entry once. A repeated folder is not walked again.
    for (const Item& item : items_) {
      if (plat::text::CompareNoCase(item.name, name) == 0) return;  // given twice
    }
    items_.push_back(Item{name, path, folder});
    if (!folder) return;
    std::vector<plat::fs::FileInfo> entries;
    plat::fs::Find(path, "*", entries);
    for (const plat::fs::FileInfo& entry : entries) {
      if (entry.name == "." || entry.name == "..") continue;
      // The disk path is joined with "/", the entry name with "\".
      Walk(path + "/" + entry.name, name + "\\" + entry.name, entry.IsDirectory());
    }
  }

  std::string archive_;
  std::vector<Item> items_;
};

// Folders pass no file, only their status; files are opened for reading with writing denied to
// others. The status name is replaced by the entry name, cut to fit by snprintf. Failures leave as
// CException* for Pack to catch.
void PackItem(vqeCVolume& volume, const Item& item, int packType) {
  CFileStatus status;
  if (item.folder) {
    // A vanished folder throws the same exception type as a failed file open, so one catch in Pack
    // covers both.
    if (!CFile::GetStatus(item.path.c_str(), status))
      CFile::ThrowOsError(ERROR_FILE_NOT_FOUND, item.path.c_str());
    std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", item.name.c_str());
    volume.FilePack(item.name.c_str(), nullptr, nullptr, 0, &status, packType);
    return;
  }
  CFile file(item.path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  file.GetStatus(status);
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", item.name.c_str());
  volume.FilePack(item.name.c_str(), &file, nullptr, 0, &status, packType);
}

// After a failed append the program gets its own bytes back.
void CutBack(const std::string& path, uint64_t size) {
  // Errors while opening or seeking are ignored, since this already runs after a failure.
  plat::fs::File file;
  plat::fs::OpenMode mode;
  mode.write = true;
  if (file.Open(path, mode) && file.Seek(static_cast<int64_t>(size), plat::fs::Origin::Begin))
    file.SetEndOfFile();
}

}  // namespace

int Pack(const Options& options) {
  const bool append = options.command == Command::Append;
  // Recorded before anything is written, so a failed append can cut the program back to this size.
  uint64_t originalSize = 0;
  if (append) {
    plat::fs::FileInfo info;
    if (!plat::fs::GetFileInfo(options.archive, info) || info.IsDirectory()) {
      Error(options.archive + ": no such program");
      return kFailure;
    }
    originalSize = info.size;
  }
  Collector collector(options.archive);
  for (const std::string& path : options.paths)
    if (!collector.Add(path)) return kFailure;

  vqeCVolume volume;
  try {
    volume.Open(options.archive.c_str(), append ? vqeCVolume::kAppend : vqeCVolume::kCreate,
                options.packType);
    for (const Item& item : collector.Items()) PackItem(volume, item, options.packType);
    volume.Close();
  } catch (CException* caught) {
    Error(options.archive + ": " + DescribeException(caught));
    // After aborting the volume, an append cuts the program back to its old size and a create
    // deletes the partial archive.
    volume.Abort();
    if (append)
      CutBack(options.archive, originalSize);
    else
      plat::fs::DeleteFile(options.archive);
    return kFailure;
  }
  // The count includes folder entries.
  Print(options.archive + ": " + std::to_string(collector.Items().size()) + " entries packed");
  return kSuccess;
}

}  // namespace voltool

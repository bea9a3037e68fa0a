// extract: every entry, or the named ones, below a destination folder.
#include <string>
#include <vector>

#include "commands.h"
#include "output.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/text.h"
#include "talvek/volume.h"

namespace voltool {
namespace {

// Every name once, in packing order (a later entry of the same name is the one the volume gives).
std::vector<std::string> AllNames(const vqeCVolume& volume) {
  std::vector<std::string> names;
  for (DWORD i = 0; i < volume.GetEntryCount(); ++i) {
    if (!volume.GetEntry(i)->IsValid()) continue;
    std::string name = volume.GetEntryName(i);
    bool seen = false;
    for (const std::string& known : names) seen = seen || plat::text::CompareNoCase(known, name) == 0;
    if (!seen) names.push_back(name);
  }
  return names;
}

}  // namespace

int Extract(const Options& options) {
  vqeCVolume volume;
  if (!OpenArchive(options.archive, volume)) return kFailure;
  std::string destination = options.destination.empty() ? "." : options.destination;
  if (!plat::fs::IsDirectory(destination) && !plat::fs::CreateDirectoryTree(destination)) {
    Error(destination + ": cannot create the destination folder");
    return kFailure;
  }
  std::vector<std::string> names = options.paths.empty() ? AllNames(volume) : options.paths;
  int status = kSuccess;
  for (const std::string& name : names) {
    if (!volume.FileFind(name.c_str())) {
      Error(name + ": not in " + options.archive);
      status = kFailure;
      continue;
    }
    try {
      volume.FileUnpack(name.c_str(), destination.c_str());
    } catch (CException* caught) {
      Error(name + ": " + DescribeException(caught));
      status = kFailure;
    }
  }
  return status;
}

}  // namespace voltool

// test: every block read, stored CRCs checked, every compressed block inflated to its end.
#include <string>

#include "commands.h"
#include "output.h"
#include "talvek/volume.h"

namespace voltool {

// Entries that are not valid are skipped and not counted. A test that throws counts as damaged,
// with the exception text as the problem. Each damaged entry is reported, then a summary such as
// "3 of 10 entries are damaged", and any damage gives kFailure.
int Test(const Options& options) {
  vqeCVolume volume;
  if (!OpenArchive(options.archive, volume)) return kFailure;
  DWORD checked = 0, damaged = 0;
  for (DWORD i = 0; i < volume.GetEntryCount(); ++i) {
    const talvek::vol::DirEntry* entry = volume.GetEntry(i);
    if (!entry->IsValid()) continue;
    ++checked;
    CString problem;
    bool sound = false;
    try {
      sound = volume.FileTestEntry(entry, &problem) != 0;
    } catch (CException* caught) {
      problem = DescribeException(caught).c_str();
    }
    if (!sound) {
      ++damaged;
      Error(options.archive + ": " + volume.GetEntryName(i) + ": " + problem.str());
    }
  }
  if (damaged > 0) {
    Error(options.archive + ": " + std::to_string(damaged) + " of " + std::to_string(checked) +
          " entries are damaged");
    return kFailure;
  }
  Print(options.archive + ": " + std::to_string(checked) + " entries, all sound");
  return kSuccess;
}

}  // namespace voltool

// list: every entry with its size, packed size, method and time; and opening archives for the
// reading commands.
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <string>

#include "commands.h"
#include "output.h"
#include "talvek/plat/fs.h"
#include "talvek/volume.h"

namespace voltool {
namespace {

// The entry time is a 64-bit FILETIME split into its low and high halves. It is printed in UTC, or
// as "?" when gmtime_r cannot convert the seconds.
std::string TimeText(uint64_t fileTime) {
  FILETIME time{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
  std::time_t seconds = static_cast<std::time_t>(plat::fs::UnixSeconds(time));
  std::tm calendar{};
  char text[32] = "?";
  if (gmtime_r(&seconds, &calendar)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &calendar);
  return text;
}

// Fixed-width columns keep header, entries and totals aligned: sizes right-aligned in 12, method
// in 8, time in 19, and the name unpadded at the end.
std::string Row(const std::string& size, const std::string& packed, const char* method,
                const std::string& time, const std::string& name) {
  char line[96];
  std::snprintf(line, sizeof line, "%12s %12s  %-8s %-19s  ", size.c_str(), packed.c_str(), method,
                time.c_str());
  return line + name;
}

}  // namespace

// Reports three separate failures, each with a message: the path is missing or is a folder, Open
// throws, or Open returns without the volume open.
bool OpenArchive(const std::string& path, vqeCVolume& volume) {
  if (!plat::fs::Exists(path) || plat::fs::IsDirectory(path)) {
    Error(path + ": no such file");
    return false;
  }
  try {
    volume.Open(path.c_str(), vqeCVolume::kRead);
  } catch (CException* caught) {
    Error(path + ": the volume is damaged: " + DescribeException(caught));
    return false;
  }
  if (!volume.IsOpen()) {
    Error(path + ": not a volume (no valid volume header at its end)");
    return false;
  }
  return true;
}

// Invalid entries are skipped and not counted. Folders get dashes and a trailing backslash and add
// nothing to the totals. A file without a block shows packed 0 and method empty. If its block info
// cannot be read, it shows "?" and damaged, and its packed size stays out of the total while its
// length still counts.
int List(const Options& options) {
  vqeCVolume volume;
  if (!OpenArchive(options.archive, volume)) return kFailure;
  Print(Row("Size", "Packed", "Method", "Modified (UTC)", "Name"));
  uint64_t totalSize = 0, totalPacked = 0;
  DWORD shown = 0;
  for (DWORD i = 0; i < volume.GetEntryCount(); ++i) {
    const talvek::vol::DirEntry* entry = volume.GetEntry(i);
    if (!entry->IsValid()) continue;
    ++shown;
    std::string name = volume.GetEntryName(i);
    if (!entry->IsFile()) {
      Print(Row("-", "-", "folder", TimeText(entry->time), name + "\\"));
      continue;
    }
    vqeCVolume::CBlockInfo block;
    std::string packed = "0";
    const char* method = "empty";
    if (entry->HasBlock()) {
      if (volume.GetBlockInfo(entry, &block)) {
        packed = std::to_string(block.dwPacked);
        method = block.bCompressed ? "deflate" : "stored";
        totalPacked += block.dwPacked;
      } else {
        packed = "?";
        method = "damaged";
      }
    }
    totalSize += entry->length;
    Print(Row(std::to_string(entry->length), packed, method, TimeText(entry->time), name));
  }
  // The closing row puts the totals under the size columns and the number of shown entries in the
  // name column.
  Print(Row(std::to_string(totalSize), std::to_string(totalPacked), "", "",
            std::to_string(shown) + " entries"));
  return kSuccess;
}

}  // namespace voltool

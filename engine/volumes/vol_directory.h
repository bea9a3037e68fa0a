#pragma once
// The directory of a volume: the 36-byte entries and the name pool they point into. Built entry by
// entry while a volume is written, and parsed and checked as a whole when a volume is opened, so
// that no later lookup can reach outside the pool.
#include <cstdint>
#include <string>
#include <vector>

#include "talvek/volume.h"

namespace talvek::vol {

// DirEntry is public (talvek/volume.h): tools list and check entries.

class Directory {
 public:
  // Writing: texts and folder data are appended to the pool; each returns its offset.
  uint32_t AddText(const std::string& text);
  uint32_t AddDirData(const void* data, uint32_t length);
  void AddEntry(const DirEntry& entry) { entries_.push_back(entry); }

  // The directory block's content: E, the entries, N, the pool.
  std::vector<uint8_t> Serialize() const;

  // Reading: false (with the reason) when the content is not a sound directory: lengths that do
  // not add up, offsets outside the pool, unterminated names or folder data that overruns it.
  bool Parse(const uint8_t* data, size_t size, std::string& problem);
  // The first part of a parse: the two lengths E and N as they are stored.
  static bool ReadLengths(const uint8_t* data, size_t size, uint32_t& entryBytes,
                          uint32_t& poolBytes);

  const std::vector<DirEntry>& Entries() const { return entries_; }
  std::vector<DirEntry>& Entries() { return entries_; }
  size_t EntryCount() const { return entries_.size(); }
  size_t PoolSize() const { return pool_.size(); }
  // The text at `offset`; "" when no whole text starts there (an entry marked unused is kept as
  // read, and its offsets may point anywhere).
  const char* Text(uint32_t offset) const { return IsTextAt(offset) ? pool_.data() + offset : ""; }
  const char* Name(const DirEntry& entry) const { return Text(entry.name); }
  const char* Source(const DirEntry& entry) const { return Text(entry.source); }
  // The entry's folder data (after its 4-byte length) and that length; null when it has none.
  const void* DirData(const DirEntry& entry, uint32_t* length) const;

  void Clear();

 private:
  bool CheckEntry(const DirEntry& entry, std::string& problem) const;
  bool IsTextAt(uint32_t offset) const;

  std::vector<DirEntry> entries_;
  std::vector<char> pool_;
};

void EncodeEntry(const DirEntry& entry, uint8_t out[36]);
DirEntry DecodeEntry(const uint8_t in[36]);

}  // namespace talvek::vol

#pragma once
// One record of the uninstall data file: what the installer made, so that it can be removed.
// Stored back to back with no header, integers 32-bit little-endian:
//   length (16 + path length + 1), flags, size, last-write time (seconds since 1970), path, 0.
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kRecordIgnoreTime = 0x01;
constexpr uint32_t kRecordIgnoreSize = 0x02;
constexpr uint32_t kRecordFile = 0x04;
constexpr uint32_t kRecordFolder = 0x08;
constexpr uint32_t kRecordArpEntry = 0x10;
constexpr uint32_t kRecordSystemFile = 0x40;

constexpr size_t kRecordHeaderSize = 16;
constexpr size_t kRecordPathLimit = 259;
// The uninstaller's index has room for this many records.
constexpr size_t kMaxUninstallRecords = 2000;

struct UninstallRecord {
  uint32_t flags = 0;
  uint32_t size = 0;
  uint32_t time = 0;
  std::string path;

  bool operator==(const UninstallRecord&) const = default;
};

// The record's bytes; paths longer than the limit are cut.
std::vector<uint8_t> EncodeRecord(const UninstallRecord& record);

// Reads every record of a whole file. A record whose length is too small for its header and
// terminator, runs past the end of the data, or whose path does not end exactly at the record's
// end, and more records than the index holds, make the whole file unusable: false with a
// message saying what is wrong and where.
bool DecodeRecords(const uint8_t* data, size_t size, std::vector<UninstallRecord>& records,
                   std::string& error);

#pragma once
// The stored layout of a volume: the 64-byte header that closes the file, the 12-byte block
// header in front of every stored item and the 36-byte directory entry. Every field is read and
// written one by one in little-endian order, never by copying a struct.
#include <cstddef>
#include <cstdint>

#include "talvek/plat/win32.h"

namespace talvek::vol {

constexpr uint32_t kHeaderSize = 64;
constexpr uint32_t kBlockHeaderSize = 12;
constexpr uint32_t kEntrySize = 36;
constexpr uint16_t kFormatVersion = 10001;
constexpr uint16_t kOldestVersion = 10000;
constexpr uint16_t kNewestVersion = 10999;
constexpr char kMagic[9] = " vqeVOLF";
constexpr uint32_t kNoPosition = 0xFFFFFFFFu;  // folders and empty files have no block
constexpr uint16_t kBlockCompressed = 0x8000;
constexpr uint32_t kMaxDirBlock = 0x00FFFFFFu;   // the directory block size has 24 bits
constexpr uint32_t kMaxEntryNumber = 0x00FFFFFFu;

// Directory entry flags (the top byte of the entry's first word).
constexpr uint8_t kEntryValid = 0x01;
constexpr uint8_t kEntryFile = 0x02;
constexpr uint8_t kEntryDirData = 0x04;
constexpr uint8_t kEntryAttribute = 0x08;

constexpr uint8_t kAttributeFolder = 0x10;

// Little-endian fields.
inline void PutU16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}
inline void PutU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void PutU64(uint8_t* out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline uint16_t GetU16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }
inline uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
         static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}
inline uint64_t GetU64(const uint8_t* in) {
  return static_cast<uint64_t>(GetU32(in)) | static_cast<uint64_t>(GetU32(in + 4)) << 32;
}

// GUIDs in the system's layout: 32-bit, 16-bit, 16-bit, then 8 bytes.
void PutGuid(uint8_t* out, const GUID& guid);
GUID GetGuid(const uint8_t* in);
bool SameGuid(const GUID& a, const GUID& b);
// A new random (version 4) GUID that names one volume.
GUID NewGuid();

inline uint64_t FileTimeValue(const FILETIME& time) {
  return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}
inline FILETIME MakeFileTime(uint64_t value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// The standard CRC-32 (as zlib computes it), started from 0.
uint32_t Crc32(const void* data, size_t length);
uint32_t Crc32Continue(uint32_t crc, const void* data, size_t length);

// The 12-byte header in front of every stored item.
struct BlockHeader {
  uint16_t flags = 0;          // bit 15 compressed, bits 0-14 extra bytes after the data
  uint32_t packedOrCrc = 0;    // compressed length, or the CRC of a stored fallback block
  uint32_t length = 0;         // the item's length (uncompressed)

  bool IsCompressed() const { return (flags & kBlockCompressed) != 0; }
  uint16_t ExtraLength() const { return flags & 0x7FFF; }
  void Encode(uint8_t out[kBlockHeaderSize]) const;
  // False when the bytes do not start with the block magic "VF".
  bool Decode(const uint8_t in[kBlockHeaderSize]);
};

}  // namespace talvek::vol

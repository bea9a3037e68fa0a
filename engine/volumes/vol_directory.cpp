/*
 * Encodes and decodes the 36-byte entries and the serialized directory: a 4-byte entry length E,
 * the entries, a 4-byte pool length N, then the pool. While writing, AddText and AddDirData append
 * to the pool and return offsets that the caller stores in entries before Serialize. Parse clears
 * first and checks both lengths. It copies the pool before decoding so CheckEntry can test each
 * valid entry's offsets against it. On any failure it clears again, so no half-read directory is
 * left.
 */
#include "vol_directory.h"

#include <cstring>

#include "vol_format.h"

namespace talvek::vol {

void EncodeEntry(const DirEntry& entry, uint8_t out[36]) {
  // The number keeps only its low 24 bits and the flags take the top byte of the same word;
  // DecodeEntry splits them the same way.
  PutU32(out, (entry.number & kMaxEntryNumber) | static_cast<uint32_t>(entry.flags) << 24);
  PutU32(out + 4, entry.block);
  PutU32(out + 8, entry.name);
  PutU32(out + 12, entry.dirData);
  PutU32(out + 16, entry.source);
  PutU32(out + 20, entry.length);
  PutU32(out + 24, entry.attribute);
  PutU64(out + 28, entry.time);
}

DirEntry DecodeEntry(const uint8_t in[36]) {
  DirEntry entry;
  uint32_t word = GetU32(in);
  entry.number = word & kMaxEntryNumber;
  entry.flags = static_cast<uint8_t>(word >> 24);
  entry.block = GetU32(in + 4);
  entry.name = GetU32(in + 8);
  entry.dirData = GetU32(in + 12);
  entry.source = GetU32(in + 16);
  entry.length = GetU32(in + 20);
  entry.attribute = GetU32(in + 24);
  entry.time = GetU64(in + 28);
  return entry;
}

uint32_t Directory::AddText(const std::string& text) {
  uint32_t offset = static_cast<uint32_t>(pool_.size());
  pool_.insert(pool_.end(), text.begin(), text.end());
  // Each text is stored with a terminating zero, which IsTextAt relies on to tell a whole text
  // from a cut one.
  pool_.push_back('\0');
  return offset;
}

uint32_t Directory::AddDirData(const void* data, uint32_t length) {
  uint32_t offset = static_cast<uint32_t>(pool_.size());
  // Folder data is stored as a 4-byte little-endian length followed by the bytes, and the returned
  // offset points at the length word, which DirData skips.
  uint8_t size[4];
  PutU32(size, length);
  pool_.insert(pool_.end(), size, size + 4);
  const char* bytes = static_cast<const char*>(data);
  if (length > 0) pool_.insert(pool_.end(), bytes, bytes + length);
  return offset;
}

std::vector<uint8_t> Directory::Serialize() const {
  const uint32_t entryBytes = static_cast<uint32_t>(entries_.size() * kEntrySize);
  const uint32_t poolBytes = static_cast<uint32_t>(pool_.size());
  // The 8 extra bytes hold the two length words; for example two entries and a 10-byte pool give 8
  // + 72 + 10 = 90 bytes.
  std::vector<uint8_t> out(8 + static_cast<size_t>(entryBytes) + poolBytes);
  PutU32(out.data(), entryBytes);
  uint8_t* at = out.data() + 4;
  for (const DirEntry& entry : entries_) {
    EncodeEntry(entry, at);
    at += kEntrySize;
  }
  PutU32(at, poolBytes);
  if (poolBytes > 0) std::memcpy(at + 4, pool_.data(), poolBytes);
  return out;
}

bool Directory::ReadLengths(const uint8_t* data, size_t size, uint32_t& entryBytes,
                            uint32_t& poolBytes) {
  if (size < 8) return false;
  entryBytes = GetU32(data);
  // Comparing against size - 8 rather than adding avoids overflow, and passing this check
  // guarantees the pool length word at 4 + E lies inside the data.
  if (entryBytes > size - 8) return false;
  poolBytes = GetU32(data + 4 + entryBytes);
  // Bytes after the pool are tolerated; only a pool that runs past the data fails.
  return poolBytes <= size - 8 - entryBytes;
}

bool Directory::IsTextAt(uint32_t offset) const {
  // A text is whole only if a zero byte exists somewhere between the offset and the end of the
  // pool.
  return offset < pool_.size() && std::memchr(pool_.data() + offset, '\0', pool_.size() - offset);
}

bool Directory::CheckEntry(const DirEntry& entry, std::string& problem) const {
  if (!IsTextAt(entry.name) || !IsTextAt(entry.source)) {
    problem = "an entry's name lies outside the name pool";
    return false;
  }
  if (entry.dirData != kNoPosition) {
    // The checks run in this order so no subtraction underflows: first the offset lies in the
    // pool, then 4 length bytes fit, then the stored length fits in what remains.
    if (entry.dirData > pool_.size() || pool_.size() - entry.dirData < 4 ||
        GetU32(reinterpret_cast<const uint8_t*>(pool_.data()) + entry.dirData) >
            pool_.size() - entry.dirData - 4) {
      problem = "an entry's folder data lies outside the name pool";
      return false;
    }
  }
  return true;
}

bool Directory::Parse(const uint8_t* data, size_t size, std::string& problem) {
  Clear();
  uint32_t entryBytes = 0, poolBytes = 0;
  // Empty input gives an empty directory and counts as success.
  if (size == 0) return true;  // a volume without entries may carry an empty directory item
  if (!ReadLengths(data, size, entryBytes, poolBytes) || entryBytes % kEntrySize != 0) {
    problem = "the directory's lengths do not add up";
    return false;
  }
  const uint8_t* poolStart = data + 8 + entryBytes;
  pool_.assign(reinterpret_cast<const char*>(poolStart),
               reinterpret_cast<const char*>(poolStart) + poolBytes);
  entries_.reserve(entryBytes / kEntrySize);
  for (uint32_t at = 0; at < entryBytes; at += kEntrySize) {
    DirEntry entry = DecodeEntry(data + 4 + at);
    // Only entries marked valid are checked; unused entries are still kept, unchecked, which is
    // why Text guards its offset.
    if (entry.IsValid() && !CheckEntry(entry, problem)) {
      Clear();
      return false;
    }
    entries_.push_back(entry);
  }
  return true;
}

const void* Directory::DirData(const DirEntry& entry, uint32_t* length) const {
  // Both the kEntryDirData flag and a stored offset are needed; if either is missing, the result
  // is null and the length is 0.
  if (!(entry.flags & kEntryDirData) || entry.dirData == kNoPosition) {
    if (length) *length = 0;
    return nullptr;
  }
  const uint8_t* at = reinterpret_cast<const uint8_t*>(pool_.data()) + entry.dirData;
  if (length) *length = GetU32(at);
  return at + 4;
}

void Directory::Clear() {
  entries_.clear();
  pool_.clear();
}

}  // namespace talvek::vol

/*
 * Loads a whole volume file into memory, checks its trailing header, finds where the content
 * begins and decodes the directory into Entry records; Contents and ReadBlock then fetch any block
 * by its offset. The constructor does all parsing and throws std::runtime_error at the first
 * inconsistency, so a constructed Volume holds a checked header and the full entries list. Block
 * offsets kept in entries are relative to start, the first content byte, which lets a volume
 * follow unrelated leading bytes in the same file. The public fields are set only by the
 * constructor.
 */
#pragma once
// A reader of volumes written only from the format description, sharing no code with the engine:
// the 64-byte header at the end of the file (CRC-32 of bytes 4..63, version, content size,
// directory block size), the 12-byte block headers, the directory and its name pool. Blocks are
// inflated with plain zlib. Tests use it to check the engine's volumes from outside.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace independent {

// One 36-byte directory record, decoded field by field in ReadDirectory.
struct Entry {
  uint32_t number = 0;
  uint8_t flags = 0;
  // Offset of the entry's block from Volume::start; 0xFFFFFFFF marks an entry with no block.
  uint32_t block = 0;
  std::string name;
  std::string source;
  uint32_t length = 0;
  uint32_t attribute = 0;
  uint64_t time = 0;
  bool HasBlock() const { return block != 0xFFFFFFFFu; }
  bool IsFile() const { return (flags & 0x02) != 0; }
};

struct Block {
  bool compressed = false;
  // Holds the packed byte count when compressed, otherwise the CRC-32 of the stored bytes,
  // returned unchecked for the caller to compare.
  uint32_t packedOrCrc = 0;
  std::vector<uint8_t> data;
};

class Volume {
 public:
  // An unopenable path reads as an empty file and fails the length check below.
  explicit Volume(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file_.size() < 64) throw std::runtime_error("shorter than a header");
    const uint8_t* header = file_.data() + file_.size() - 64;
    if (std::memcmp(header + 56, " vqeVOLF", 8) != 0) throw std::runtime_error("no magic");
    if (header[55] != 64) throw std::runtime_error("header length");
    // The CRC covers the 60 bytes after the CRC field itself, so bytes 4..63 of the header.
    if (crc32(0, header + 4, 60) != U32(header)) throw std::runtime_error("header CRC");
    version = U16(header + 42);
    if (version < 10000 || version > 10999) throw std::runtime_error("version");
    contentSize = U32(header + 4);
    std::memcpy(methodGuid, header + 8, 16);
    time = U64(header + 44);
    // Only the low 24 bits are the size: the top byte of this word is header byte 55, the header
    // length checked above.
    dirBlockSize = U32(header + 52) & 0xFFFFFF;
    // The sum is widened to 64 bits so a content size near 4 GiB cannot wrap.
    if (file_.size() < contentSize + 64ull) throw std::runtime_error("content size");
    // The content ends where the header begins, so anything in front of it (a program, for
    // example) is skipped; a file holding only a volume gives 0.
    start = file_.size() - 64 - contentSize;
    ReadDirectory();
  }

  // Reads the 12-byte block head at an absolute file position: the 'VF' magic, 16 flag bits of
  // which 0x8000 means compressed, the packed size or CRC, then the unpacked length.
  Block ReadBlock(uint64_t absolutePosition) const {
    if (absolutePosition + 12 > file_.size()) throw std::runtime_error("block beyond the file");
    const uint8_t* head = file_.data() + absolutePosition;
    if (head[0] != 'V' || head[1] != 'F') throw std::runtime_error("block magic");
    uint16_t flags = U16(head + 2);
    Block block;
    block.compressed = (flags & 0x8000) != 0;
    block.packedOrCrc = U32(head + 4);
    uint32_t length = U32(head + 8);
    const uint8_t* data = head + 12;
    if (!block.compressed) {
      // A stored block keeps exactly length bytes after its head.
      if (absolutePosition + 12 + length > file_.size()) throw std::runtime_error("stored data");
      block.data.assign(data, data + length);
      return block;
    }
    if (absolutePosition + 12 + block.packedOrCrc > file_.size())
      throw std::runtime_error("packed data");
    block.data.resize(length);
    uLongf produced = length;
    uLong consumed = block.packedOrCrc;
    // uncompress2 reports through consumed how much input it used, so a stream that ends early or
    // leaves packed bytes over is rejected along with a wrong output size.
    int status = uncompress2(block.data.data(), &produced, data, &consumed);
    if (status != Z_OK || produced != length || consumed != block.packedOrCrc)
      throw std::runtime_error("inflate");
    return block;
  }

  std::vector<uint8_t> Contents(const Entry& entry) const {
    if (!entry.HasBlock()) return {};
    // Block offsets are relative to start, so they are rebased to an absolute position here.
    return ReadBlock(start + entry.block).data;
  }

  // Linear search returning the first entry whose name matches byte for byte, so the case must
  // match too; null when none does.
  const Entry* Find(const std::string& name) const {
    for (const Entry& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }

  uint16_t version = 0;
  uint32_t contentSize = 0;
  uint8_t methodGuid[16] = {};
  uint64_t time = 0;
  uint32_t dirBlockSize = 0;
  // Absolute file offset of the first content byte.
  uint64_t start = 0;
  std::vector<Entry> entries;

 private:
  static uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
  static uint32_t U32(const uint8_t* p) {
    // The top byte is cast first so shifting it by 24 happens on an unsigned value rather than a
    // signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  static uint64_t U64(const uint8_t* p) { return U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32; }

  // Returns the NUL-terminated string at offset; the terminator must lie inside the pool. With
  // pool "ab\0" and offset 0, strnlen gives 2 and 2 < 3 passes; without the NUL it gives 3 and
  // throws.
  static std::string PoolText(const std::vector<uint8_t>& pool, uint32_t offset) {
    if (offset >= pool.size()) throw std::runtime_error("name offset");
    const char* text = reinterpret_cast<const char*>(pool.data() + offset);
    size_t length = strnlen(text, pool.size() - offset);
    if (offset + length >= pool.size()) throw std::runtime_error("unterminated name");
    return std::string(text, length);
  }

  // The directory is the last block of the content. Its data is a 32-bit entry byte count, that
  // many bytes of 36-byte records, a 32-bit pool size and the name pool; for 8 entries, 288 record
  // bytes, the pool size at 292 and the pool from 296.
  void ReadDirectory() {
    Block dir = ReadBlock(start + contentSize - dirBlockSize);
    const std::vector<uint8_t>& d = dir.data;
    if (d.size() < 8) throw std::runtime_error("directory too short");
    uint32_t entryBytes = U32(d.data());
    // Also requires room for the pool size word that follows the records.
    if (entryBytes % 36 != 0 || 4ull + entryBytes + 4 > d.size())
      throw std::runtime_error("entry bytes");
    uint32_t poolBytes = U32(d.data() + 4 + entryBytes);
    if (8ull + entryBytes + poolBytes > d.size()) throw std::runtime_error("pool bytes");
    std::vector<uint8_t> pool(d.begin() + 8 + entryBytes, d.begin() + 8 + entryBytes + poolBytes);
    for (uint32_t at = 4; at < 4 + entryBytes; at += 36) {
      const uint8_t* e = d.data() + at;
      Entry entry;
      uint32_t word = U32(e);
      entry.number = word & 0xFFFFFF;
      entry.flags = static_cast<uint8_t>(word >> 24);
      entry.block = U32(e + 4);
      // Record bytes 12..15 are not read.
      entry.name = PoolText(pool, U32(e + 8));
      entry.source = PoolText(pool, U32(e + 16));
      entry.length = U32(e + 20);
      entry.attribute = U32(e + 24);
      entry.time = U64(e + 28);
      entries.push_back(entry);
    }
  }

  std::vector<uint8_t> file_;
};

}  // namespace independent

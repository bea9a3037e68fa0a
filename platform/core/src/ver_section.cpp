// Reads the ".talvek.ver" section of an ELF file and looks values up in it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "talvek/plat/errors.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ver.h"

namespace plat::ver {
namespace {

// Upper bound on a version section's size (1 MiB); a section larger than this is taken as having
// no version information instead of being read into memory.
constexpr uint64_t kMaxBlock = 1 << 20;

// An open file read at absolute offsets, with the ELF file's byte order.
class ElfFile {
 public:
  // Backslashes in the path become slashes before the open, so either separator works. The size is
  // recorded only for a regular file; for anything else size_ stays 0 and every nonempty Read
  // fails.
  explicit ElfFile(std::string_view path) {
    std::string native(path);
    for (char& ch : native)
      if (ch == '\\') ch = '/';
    fd_ = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) openErrno_ = errno;
    struct stat info {};
    if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) size_ = info.st_size;
  }
  ~ElfFile() {
    if (fd_ >= 0) close(fd_);
  }
  // The errno of a failed open, 0 when the file opened.
  int OpenErrno() const { return openErrno_; }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  // The bounds test checks offset > size_ first, then compares bytes with size_ - offset, so
  // offset + bytes is never formed and cannot wrap. A short pread counts as failure.
  bool Read(uint64_t offset, void* out, uint64_t bytes) const {
    if (fd_ < 0 || offset > size_ || bytes > size_ - offset) return false;
    return pread(fd_, out, bytes, static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes);
  }
  // Decodes an unsigned integer of `bytes` bytes (the callers pass 2, 4 or 8) in the file's byte
  // order. Example: bytes 01 02 give 0x0201 little-endian and 0x0102 big-endian. A failed read
  // clears ok and returns 0, but ok is never set back to true, so a caller can make several reads
  // and test ok once.
  uint64_t Number(uint64_t offset, int bytes, bool& ok) const {
    unsigned char raw[8] = {};
    if (!Read(offset, raw, bytes)) {
      ok = false;
      return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      int shift = bigEndian_ ? (bytes - 1 - i) * 8 : i * 8;
      value |= static_cast<uint64_t>(raw[i]) << shift;
    }
    return value;
  }
  // Checks the four magic bytes, then takes the ELF class byte (1 = 32-bit, 2 = 64-bit) and
  // data-encoding byte (1 = little-endian, 2 = big-endian); any other value rejects the file. It
  // must run before any header field is read with Number, because it sets the width and byte order
  // those reads rely on.
  bool ReadIdentity() {
    unsigned char ident[6] = {};
    if (!Read(0, ident, sizeof ident) || std::memcmp(ident, "\x7F" "ELF", 4) != 0) return false;
    if (ident[4] != 1 && ident[4] != 2) return false;
    if (ident[5] != 1 && ident[5] != 2) return false;
    wide_ = ident[4] == 2;
    bigEndian_ = ident[5] == 2;
    return true;
  }
  bool Wide() const { return wide_; }

 private:
  int openErrno_ = 0;
  int fd_ = -1;
  uint64_t size_ = 0;
  bool wide_ = false;
  bool bigEndian_ = false;
};

// Where the section header table lies: its file offset, the size of one entry, the entry count,
// and the index of the section that holds section names.
struct SectionTable {
  uint64_t offset = 0, entrySize = 0, count = 0, namesIndex = 0;
};

// The fields of one section header used here: the name as an offset into the names section, the
// type, the link, and the section's file offset and size.
struct Section {
  uint64_t name = 0, type = 0, link = 0, offset = 0, size = 0;
};

// Entry `index` starts at table.offset + index * entrySize, and field offsets follow the 64-bit or
// the 32-bit section header layout; in 64-bit, for example, the file offset is at +24, the size at
// +32 and the link at +40. A failed read clears ok, and fields already read keep their values.
Section ReadSection(const ElfFile& elf, const SectionTable& table, uint64_t index, bool& ok) {
  uint64_t at = table.offset + index * table.entrySize;
  Section s;
  s.name = elf.Number(at, 4, ok);
  s.type = elf.Number(at + 4, 4, ok);
  if (elf.Wide()) {
    s.offset = elf.Number(at + 24, 8, ok);
    s.size = elf.Number(at + 32, 8, ok);
    s.link = elf.Number(at + 40, 4, ok);
  } else {
    s.offset = elf.Number(at + 16, 4, ok);
    s.size = elf.Number(at + 20, 4, ok);
    s.link = elf.Number(at + 24, 4, ok);
  }
  return s;
}

bool ReadSectionTable(const ElfFile& elf, SectionTable& table) {
  bool ok = true;
  bool wide = elf.Wide();
  // The section table's file offset is at 0x28 (8 bytes) in 64-bit headers and at 0x20 (4 bytes)
  // in 32-bit headers; the three 2-byte fields read next are the entry size, the entry count and
  // the names index.
  table.offset = elf.Number(wide ? 0x28 : 0x20, wide ? 8 : 4, ok);
  table.entrySize = elf.Number(wide ? 0x3A : 0x2E, 2, ok);
  table.count = elf.Number(wide ? 0x3C : 0x30, 2, ok);
  table.namesIndex = elf.Number(wide ? 0x3E : 0x32, 2, ok);
  // An entry smaller than the standard section header (64 or 40 bytes) would make ReadSection read
  // past its entry, so such a table is rejected.
  if (!ok || table.offset == 0 || table.entrySize < (wide ? 64u : 40u)) return false;
  if (table.count == 0 || table.namesIndex == 0xFFFF) {  // extended numbering lives in entry 0
    Section first = ReadSection(elf, table, 0, ok);
    // A zero count means the real count is in entry 0's size field; a names index of 0xFFFF means
    // the real index is in entry 0's link field.
    if (table.count == 0) table.count = first.size;
    if (table.namesIndex == 0xFFFF) table.namesIndex = first.link;
  }
  // The count must stay below 65536 and the names index must fall inside the table, so later entry
  // reads stay within the counted entries.
  return ok && table.count > 0 && table.count < 65536 && table.namesIndex < table.count;
}

// True when the names section holds kSectionName's sizeof kSectionName bytes at nameOffset. The
// offset and the room left after it are checked against the names section's size before reading,
// and no sum that could wrap is formed.
bool NameIs(const ElfFile& elf, const Section& names, uint64_t nameOffset) {
  char text[sizeof kSectionName] = {};
  if (nameOffset >= names.size || names.size - nameOffset < sizeof kSectionName) return false;
  return elf.Read(names.offset + nameOffset, text, sizeof text) &&
         std::memcmp(text, kSectionName, sizeof kSectionName) == 0;
}

// The version section's place in the file; false when there is none.
// False with the last error set: the open's error for a file that cannot be read, else "no
// version information".
bool FindVersionSection(std::string_view path, Section& found, std::vector<char>* contents) {
  ElfFile elf(path);
  if (elf.OpenErrno() != 0) {
    plat::err::SetFromErrno(elf.OpenErrno());
    return false;
  }
  // The error is set to "no version information" up front, so each later false return leaves that
  // error in place without setting it again.
  plat::err::SetLastError(kErrorNoVersionInfo);
  SectionTable table;
  if (!elf.ReadIdentity() || !ReadSectionTable(elf, table)) return false;
  bool ok = true;
  Section names = ReadSection(elf, table, table.namesIndex, ok);
  // Entry 0 is skipped. Once an entry read fails, ok is false and the loop stops.
  for (uint64_t i = 1; ok && i < table.count; ++i) {
    Section s = ReadSection(elf, table, i, ok);
    // A section of type 8 takes no space in the file, so one with the right name is passed over.
    if (!ok || s.type == 8 /* no bits */ || !NameIs(elf, names, s.name)) continue;
    // The first usable section with the right name decides the result: if it is too small to reach
    // past kStringsOffset or larger than kMaxBlock, the search ends with false and later sections
    // are not checked.
    if (s.size < kStringsOffset + 1 || s.size > kMaxBlock) return false;
    found = s;
    // Without a buffer only the section's place is wanted, as GetFileVersionInfoSize needs.
    if (contents == nullptr) return true;
    contents->resize(s.size);
    return elf.Read(s.offset, contents->data(), s.size);
  }
  return false;
}

// A block must start with kMagic and hold at least one byte past kStringsOffset.
bool ValidBlock(const void* block, DWORD size) {
  return block != nullptr && size > kStringsOffset &&
         std::memcmp(block, kMagic, sizeof kMagic) == 0;
}

// Example: bytes 78 56 34 12 give 0x12345678 on a machine of either byte order. p[3] is widened
// first so that its shift by 24 is done unsigned.
DWORD LittleEndianWord(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// The parts of a query path, split at either separator.
std::vector<std::string> QueryParts(std::string_view query) {
  // Parsing starts with one empty part. Leading or repeated separators add no empty parts, and a
  // trailing empty part is dropped. Example: "\\StringFileInfo\\x\\Name" gives three parts, while
  // "\\" and "" give none.
  std::vector<std::string> parts(1);
  for (char ch : query) {
    if (ch == '\\' || ch == '/') {
      if (!parts.back().empty()) parts.emplace_back();
    } else {
      parts.back() += ch;
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

// Walks pairs of NUL-terminated key and value strings from `strings` up to `end`. The walk stops
// at an empty key (a NUL where a key would start) or at `end`. Keys are compared without case. On
// a match, value points at the text inside the block and length counts its terminating NUL, so
// "1.0" gives 4. A pair cut off by `end` makes the search fail.
bool FindString(const char* strings, const char* end, std::string_view name, const char** value,
                UINT* length) {
  const char* p = strings;
  while (p < end && *p) {
    const char* key = p;
    const char* keyEnd = static_cast<const char*>(std::memchr(key, 0, end - key));
    // keyEnd + 1 >= end means there is no room left even for the value's terminating NUL.
    if (keyEnd == nullptr || keyEnd + 1 >= end) return false;
    const char* text = keyEnd + 1;
    const char* textEnd = static_cast<const char*>(std::memchr(text, 0, end - text));
    if (textEnd == nullptr) return false;
    if (plat::text::CompareNoCase(std::string_view(key, keyEnd - key), name) == 0) {
      *value = text;
      *length = static_cast<UINT>(textEnd - text + 1);
      return true;
    }
    p = textEnd + 1;
  }
  return false;
}

// The fixed record as this machine's words (the block holds it little-endian).
struct FixedCopy {
  VS_FIXEDFILEINFO info;
};
// Per-thread storage for the fixed record that root queries point to; each root query on the same
// thread overwrites it.
thread_local FixedCopy t_fixed;
// The fixed pair returned for every VarFileInfo\\Translation query, whatever the block holds.
thread_local unsigned short t_translation[2] = {0x0409, 0x04B0};

}  // namespace

// The section's size is the buffer size GetFileVersionInfo needs. The result is 0, with the last
// error set, when there is no version section.
DWORD GetFileVersionInfoSize(std::string_view path) {
  Section section;
  if (!FindVersionSection(path, section, nullptr)) return 0;
  return static_cast<DWORD>(section.size);
}

bool GetFileVersionInfo(std::string_view path, DWORD size, void* data) {
  Section section;
  std::vector<char> contents;
  if (data == nullptr) {
    plat::err::SetLastError(kErrorNoVersionInfo);
    return false;
  }
  if (!FindVersionSection(path, section, &contents)) return false;
  // The section is read into a temporary vector, then at most `size` bytes are copied. A smaller
  // buffer therefore gets a cut-off block, and the call still returns true.
  std::memcpy(data, contents.data(), size < contents.size() ? size : contents.size());
  return true;
}

// Three query forms are accepted, with names matched without case: no parts gives the fixed
// record, VarFileInfo\\Translation gives t_translation, and StringFileInfo\\kStringTable\\name
// gives a string from the block. Any other path returns false.
bool VerQueryValue(const void* block, DWORD blockSize, std::string_view subBlock,
                   const void** value, UINT* length) {
  if (!ValidBlock(block, blockSize) || value == nullptr || length == nullptr) return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(block);
  std::vector<std::string> parts = QueryParts(subBlock);
  if (parts.empty()) {
    // Each 32-bit word of the record is decoded from little-endian bytes at kFixedOffset into the
    // thread's copy, so the caller reads native words. The pointer stays valid until the thread's
    // next root query.
    DWORD* words = reinterpret_cast<DWORD*>(&t_fixed.info);
    for (size_t i = 0; i < sizeof(VS_FIXEDFILEINFO) / 4; ++i)
      words[i] = LittleEndianWord(bytes + kFixedOffset + 4 * i);
    *value = &t_fixed.info;
    *length = sizeof(VS_FIXEDFILEINFO);
    return true;
  }
  if (parts.size() == 2 && plat::text::CompareNoCase(parts[0], "VarFileInfo") == 0 &&
      plat::text::CompareNoCase(parts[1], "Translation") == 0) {
    *value = t_translation;
    *length = sizeof t_translation;
    return true;
  }
  if (parts.size() != 3 || plat::text::CompareNoCase(parts[0], "StringFileInfo") != 0 ||
      plat::text::CompareNoCase(parts[1], kStringTable) != 0)
    return false;
  const char* strings = static_cast<const char*>(block) + kStringsOffset;
  const char* end = static_cast<const char*>(block) + blockSize;
  // The value points into the caller's block, so it lives exactly as long as that block.
  return FindString(strings, end, parts[2], reinterpret_cast<const char**>(value), length);
}

// Reads the running program's own image through /proc/self/exe. Returns an empty string when there
// is no version section or no such string.
std::string OwnVersionString(std::string_view name) {
  const std::string self = "/proc/self/exe";
  DWORD size = GetFileVersionInfoSize(self);
  if (size == 0) return {};
  std::vector<char> block(size);
  const void* value = nullptr;
  UINT length = 0;
  std::string query = std::string("\\StringFileInfo\\") + kStringTable + "\\" + std::string(name);
  if (!GetFileVersionInfo(self, size, block.data()) ||
      !VerQueryValue(block.data(), size, query, &value, &length))
    return {};
  // length counts the terminating NUL, which is dropped here; a length of 0 gives an empty string.
  return std::string(static_cast<const char*>(value), length ? length - 1 : 0);
}

}  // namespace plat::ver

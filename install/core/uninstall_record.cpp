/*
 * Encodes and decodes uninstall records. Each record holds little-endian words for length, flags,
 * size and time, then the path and a terminating NUL, and the length covers the whole record.
 * Decoding walks the records one after another and rejects the whole buffer at the first damaged
 * one.
 */
#include "uninstall_record.h"

#include <cstdio>
#include <cstring>

namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
  // Least significant byte first: 0x01020304 is written as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t GetWord(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace

std::vector<uint8_t> EncodeRecord(const UninstallRecord& record) {
  // Paths longer than kRecordPathLimit are cut, which keeps the length field bounded.
  std::string path = record.path.substr(0, kRecordPathLimit);
  std::vector<uint8_t> out;
  // The length counts header, path and NUL; for example, the path "a" gives kRecordHeaderSize + 2.
  PutWord(out, static_cast<uint32_t>(kRecordHeaderSize + path.size() + 1));
  PutWord(out, record.flags);
  PutWord(out, record.size);
  PutWord(out, record.time);
  out.insert(out.end(), path.begin(), path.end());
  out.push_back(0);
  return out;
}

bool DecodeRecords(const uint8_t* data, size_t size, std::vector<UninstallRecord>& records,
                   std::string& error) {
  records.clear();
  char text[160];
  for (size_t at = 0; at < size;) {
    // Stops with an error once kMaxUninstallRecords records have been read and data remains.
    if (records.size() == kMaxUninstallRecords) {
      std::snprintf(text, sizeof text, "more than %zu records", kMaxUninstallRecords);
      error = text;
      return false;
    }
    size_t left = size - at;
    // With fewer than four bytes left, the length is taken as 0, so the check below fails.
    uint32_t length = left >= 4 ? GetWord(data + at) : 0;
    // A record must hold a header and at least the NUL, and must fit in the bytes left; a length
    // of at least kRecordHeaderSize + 1 also makes the advance below move forward each time.
    if (left < kRecordHeaderSize + 1 || length < kRecordHeaderSize + 1 || length > left) {
      std::snprintf(text, sizeof text,
                    "record %zu at offset %zu is damaged (length %u, %zu bytes left)",
                    records.size() + 1, at, length, left);
      error = text;
      return false;
    }
    const char* path = reinterpret_cast<const char*>(data + at + kRecordHeaderSize);
    size_t pathLength = length - kRecordHeaderSize - 1;
    // The path must end exactly at its NUL: an earlier NUL gives a shorter length, and no NUL
    // gives pathLength + 1.
    if (strnlen(path, pathLength + 1) != pathLength) {
      std::snprintf(text, sizeof text, "record %zu at offset %zu has a damaged path",
                    records.size() + 1, at);
      error = text;
      return false;
    }
    records.push_back({GetWord(data + at + 4), GetWord(data + at + 8), GetWord(data + at + 12),
                       std::string(path, pathLength)});
    at += length;
  }
  return true;
}

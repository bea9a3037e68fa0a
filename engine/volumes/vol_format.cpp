/*
 * Helpers shared by the volume reader and writer: GUIDs stored field by field, creation of random
 * GUIDs, zlib's CRC-32 over lengths of any size, and the 12-byte block header, whose first two
 * bytes must be 'V' and 'F'.
 */
#include "vol_format.h"

#include <zlib.h>

#include <cstring>
#include <random>

namespace talvek::vol {

void PutGuid(uint8_t* out, const GUID& guid) {
  PutU32(out, guid.Data1);
  PutU16(out + 4, guid.Data2);
  PutU16(out + 6, guid.Data3);
  std::memcpy(out + 8, guid.Data4, 8);
}

GUID GetGuid(const uint8_t* in) {
  GUID guid;
  guid.Data1 = GetU32(in);
  guid.Data2 = GetU16(in + 4);
  guid.Data3 = GetU16(in + 6);
  std::memcpy(guid.Data4, in + 8, 8);
  return guid;
}

bool SameGuid(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, 8) == 0;
}

GUID NewGuid() {
  static std::random_device device;
  uint8_t bytes[16];
  // Four 32-bit draws fill the 16 bytes, then the version and variant bits are forced to the
  // values a version 4 GUID requires.
  for (int i = 0; i < 16; i += 4) PutU32(bytes + i, device());
  GUID guid = GetGuid(bytes);
  guid.Data3 = static_cast<uint16_t>((guid.Data3 & 0x0FFF) | 0x4000);  // version 4
  guid.Data4[0] = static_cast<uint8_t>((guid.Data4[0] & 0x3F) | 0x80);  // variant 1
  return guid;
}

uint32_t Crc32Continue(uint32_t crc, const void* data, size_t length) {
  const Bytef* bytes = static_cast<const Bytef*>(data);
  while (length > 0) {
    // zlib's crc32 takes a uInt length, so large buffers are fed in pieces of 1 GiB; for example 3
    // GiB takes three calls, each continuing the previous CRC.
    uInt piece = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
    crc = static_cast<uint32_t>(crc32(crc, bytes, piece));
    bytes += piece;
    length -= piece;
  }
  return crc;
}

uint32_t Crc32(const void* data, size_t length) { return Crc32Continue(0, data, length); }

void BlockHeader::Encode(uint8_t out[kBlockHeaderSize]) const {
  out[0] = 'V';
  out[1] = 'F';
  PutU16(out + 2, flags);
  PutU32(out + 4, packedOrCrc);
  PutU32(out + 8, length);
}

bool BlockHeader::Decode(const uint8_t in[kBlockHeaderSize]) {
  // When the magic does not match, the fields are left untouched.
  if (in[0] != 'V' || in[1] != 'F') return false;
  flags = GetU16(in + 2);
  packedOrCrc = GetU32(in + 4);
  length = GetU32(in + 8);
  return true;
}

}  // namespace talvek::vol

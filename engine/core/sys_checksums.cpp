// The engine's checksums: a 16-bit control sum, the CCITT CRC-16 and the zlib CRC-32.
#include <zlib.h>

#include "talvek/system.h"

// The high byte starts as the low byte of the length and XORs in every byte. The low byte starts
// at 0xFF and subtracts each byte modulo 256. A null pointer skips the loop but still returns the
// seeded value, so length 3 gives 0x03FF.
WORD vqeCtrlSum16(const void* data, DWORD length) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  BYTE high = static_cast<BYTE>(length & 0xFF);
  BYTE low = 0xFF;
  for (DWORD i = 0; bytes != nullptr && i < length; ++i) {
    high ^= bytes[i];
    low = static_cast<BYTE>(low - bytes[i]);
  }
  return static_cast<WORD>((high << 8) | low);
}

// Reflected CRC-16 with polynomial 0x8408, seed 0xFFFF and a final inversion. The result is
// returned byte-swapped. Null or empty input returns 0, not the inverted seed.
WORD vqeCRC16(const void* data, DWORD length) {
  if (data == nullptr || length == 0) return 0;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  WORD crc = 0xFFFF;
  for (DWORD i = 0; i < length; ++i) {
    BYTE byte = bytes[i];
    for (int bit = 0; bit < 8; ++bit, byte >>= 1)
      crc = ((crc ^ byte) & 1) ? static_cast<WORD>((crc >> 1) ^ 0x8408) : static_cast<WORD>(crc >> 1);
  }
  crc = static_cast<WORD>(~crc);
  return static_cast<WORD>((crc << 8) | (crc >> 8));
}

// Continues a running zlib CRC-32 from start, so chaining buffers means passing the previous
// result. Null data returns 0, not start.
DWORD vqeCRC32(DWORD start, const void* data, DWORD length) {
  if (data == nullptr) return 0;
  return static_cast<DWORD>(crc32(start, static_cast<const Bytef*>(data), length));
}

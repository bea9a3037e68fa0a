// The 64-byte header that closes a volume, written and read field by field.
#include <cstring>

#include "talvek/volume.h"
#include "vol_format.h"

using namespace talvek::vol;

void vqeCVolume::CVolHeader::Encode(BYTE out[kSize]) const {
  PutU32(out, dwCRC);
  PutU32(out + 4, dwContentSize);
  PutGuid(out + 8, guidMethod);
  PutGuid(out + 24, guidVolume);
  PutU16(out + 40, wReserved);
  PutU16(out + 42, wVersion);
  PutU64(out + 44, FileTimeValue(ftClosed));
  // The directory block size keeps 24 bits and byHeaderLength fills the top byte of the same word,
  // which Decode reads back separately from byte 55.
  PutU32(out + 52, (dwDirBlockSize & kMaxDirBlock) | static_cast<uint32_t>(byHeaderLength) << 24);
  std::memcpy(out + 56, szMagic, 8);
}

void vqeCVolume::CVolHeader::Decode(const BYTE in[kSize]) {
  dwCRC = GetU32(in);
  dwContentSize = GetU32(in + 4);
  guidMethod = GetGuid(in + 8);
  guidVolume = GetGuid(in + 24);
  wReserved = GetU16(in + 40);
  wVersion = GetU16(in + 42);
  ftClosed = MakeFileTime(GetU64(in + 44));
  dwDirBlockSize = GetU32(in + 52) & kMaxDirBlock;
  byHeaderLength = in[55];
  std::memcpy(szMagic, in + 56, 8);
}

DWORD vqeCVolume::CVolHeader::ComputeCRC(const BYTE bytes[kSize]) {
  // The CRC covers bytes 4 to 63 and skips the stored CRC field, so the value does not depend on
  // itself and can be checked against dwCRC.
  return Crc32(bytes + 4, kSize - 4);
}

// Recognising a volume from the end of a file, and the small static helpers of vqeCVolume.
#include <cstdio>
#include <cstring>

#include "talvek/exception.h"
#include "talvek/plat/fs.h"
#include "vol_format.h"
#include "volume_io.h"
#include "volume_state.h"

namespace talvek::vol {

// format takes one %s for the path, empty when the path is null; the text is cut to fit its
// buffer.
void Fail(DWORD code, const char* format, const char* path) {
  char text[MAX_PATH + 64];
  std::snprintf(text, sizeof text, format, path ? path : "");
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog("volume: %s", text);
  vqeThrowException(code, text);
}

namespace {

// The header of the volume that ends the open file, if the file ends with one.
bool ReadValidHeader(HANDLE file, vqeCVolume::CVolHeader& header, uint64_t& start) {
  uint64_t size = 0;
  // The file's last 9 bytes are the header length followed by the 8-byte magic.
  if (!io::Size(file, size) || size < 9) return false;
  uint8_t tail[9];
  if (io::ReadAt(file, size - 9, tail, 9) != 9) return false;
  if (std::memcmp(tail + 1, kMagic, 8) != 0) return false;
  const uint8_t headerLength = tail[0];
  // The header is read from headerLength bytes before the end; a length below kHeaderSize or
  // beyond the file is refused.
  if (headerLength < kHeaderSize || headerLength > size) return false;
  uint8_t bytes[kHeaderSize];
  if (io::ReadAt(file, size - headerLength, bytes, kHeaderSize) != kHeaderSize) return false;
  header.Decode(bytes);
  // A CRC mismatch, a version outside the known range, or a content size larger than the file
  // means there is no volume.
  if (vqeCVolume::CVolHeader::ComputeCRC(bytes) != header.dwCRC) return false;
  if (header.wVersion < kOldestVersion || header.wVersion > kNewestVersion) return false;
  if (size < static_cast<uint64_t>(header.dwContentSize) + kHeaderSize) return false;
  start = size - kHeaderSize - header.dwContentSize;
  return true;
}

}  // namespace

}  // namespace talvek::vol

using namespace talvek::vol;

int vqeCVolume::IsReadable(const char* path, CVolHeader* header, HANDLE* file) {
  // When a handle is asked for, it comes back positioned at the volume's first content byte and
  // the caller owns it; otherwise it is closed here.
  if (file) *file = nullptr;
  HANDLE handle = io::OpenForReading(path);
  if (handle == nullptr) return 0;
  CVolHeader found;
  uint64_t start = 0;
  if (!ReadValidHeader(handle, found, start)) {
    io::Close(handle);
    return 0;
  }
  if (header) *header = found;
  if (file) {
    static_cast<plat::fs::File*>(handle)->Seek(static_cast<int64_t>(start), plat::fs::Origin::Begin);
    *file = handle;
  } else {
    io::Close(handle);
  }
  return 1;
}

void vqeCVolume::VerboseDesc(const char* path, CString* description, CString*, CString*) {
  // Only a file that is not a volume gets a description.
  if (!IsReadable(path) && description) *description = "Not a volume\n\n";
}

void vqeCVolume::CTimeToFileTime(const CTime* time, FILETIME* fileTime) {
  constexpr int64_t kSecondsBefore1970 = 11644473600LL;
  // kLastSecond is the latest second after 1970 whose count of 100 ns units since 1601 fits a
  // signed 64-bit value; times outside 1601 to that second raise a CFileException.
  constexpr int64_t kLastSecond = 0x7FFFFFFFFFFFFFFFLL / 10000000LL - kSecondsBefore1970;
  if (time == nullptr || fileTime == nullptr || time->GetTime() < -kSecondsBefore1970 ||
      time->GetTime() > kLastSecond)
    throw new CFileException(CFileException::generic);
  // The calendar fields are local time; the file time is UTC.
  FILETIME local = plat::fs::FileTimeToLocal(time->ToFileTime());
  *fileTime = plat::fs::LocalToFileTime(local);
}

// Closes a handle given out by IsReadable.
void vqeiCloseVolumeHandle(HANDLE file) { io::Close(file); }

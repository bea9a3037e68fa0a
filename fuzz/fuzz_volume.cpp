// Damaged and made-up volumes: recognising, opening, listing, checking, unpacking and mounting
// them either succeeds or fails with the engine's exception, and never reads or writes outside
// its buffers. When the input's length is odd its last 64 bytes are made a valid header again
// (magic, length, version, content size, the directory block at the last "VF" and the CRC), so
// that the mutations get past the header into the directory and the blocks; an even length is
// written as it is.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "talvek/exception.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"
#include "talvek/volume.h"

namespace {

constexpr char kVolume[] = "fuzz.vol";
constexpr char kOut[] = "fuzz.out";

void WriteInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (size > 64 && (size & 1)) {
    uint8_t* header = bytes.data() + size - 64;
    uint32_t content = static_cast<uint32_t>(size - 64);
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(content >> (8 * i));
    unsigned version = header[42] | header[43] << 8;
    if (version < 10000 || version > 10999) header[42] = 0x11, header[43] = 0x27;  // 10001
    for (size_t at = content >= 12 ? content - 12 + 1 : 0; at-- > 0;) {
      if (bytes[at] == 'V' && bytes[at + 1] == 'F') {
        uint32_t directory = content - static_cast<uint32_t>(at);
        for (int i = 0; i < 3; ++i) header[52 + i] = static_cast<uint8_t>(directory >> (8 * i));
        break;
      }
    }
    header[55] = 64;
    std::memcpy(header + 56, " vqeVOLF", 8);
    uLong crc = crc32(0, header + 4, 60);
    for (int i = 0; i < 4; ++i) header[i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  // A fresh file each time: truncating one that holds data makes ext4 flush it first.
  std::remove(kVolume);
  std::FILE* file = std::fopen(kVolume, "wb");
  if (file == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Runs one step; the engine's exceptions are the expected way to fail.
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (CException* error) {
    error->Delete();
  }
}

void ReadEveryEntry(vqeCVolume& volume) {
  for (DWORD i = 0; i < volume.GetEntryCount(); ++i) {
    const talvek::vol::DirEntry* entry = volume.GetEntry(i);
    const char* name = volume.GetEntryName(i);
    if (!entry->IsValid() || name == nullptr) continue;
    CFileStatus status;
    volume.FileGetStatus(name, status);
    DWORD length = 0;
    volume.FileGetDirData(name, &length);
    vqeCVolume::CBlockInfo block;
    volume.GetBlockInfo(entry, &block);
    CString problem;
    Guarded([&] { volume.FileTestEntry(entry, &problem); });
    if (entry->length > (1u << 20)) continue;  // a claimed length is not worth writing out
    Guarded([&] {
      plat::fs::SetAttributes(kOut, 0);
      plat::fs::DeleteFile(kOut);
      volume.FileUnpack(name, nullptr, kOut);
    });
  }
}

void MountAndRead() {
  if (!vqeCVolFile::Mount(kVolume)) return;
  HANDLE search = vqeCVolFile::FindFirst("*", nullptr);
  Guarded([&] {
    while (const char* name = vqeCVolFile::FindNext(search)) {
      std::string copy = name;
      vqeCVolFile file;
      if (!file.Open(copy.c_str(), CFile::modeRead)) continue;
      char buffer[512];
      Guarded([&] {
        while (file.Read(buffer, sizeof buffer) > 0) {
        }
        file.Seek(0, CFile::begin);
        file.Read(buffer, sizeof buffer);
      });
    }
  });
  vqeCVolFile::FindClose(search);
  vqeCVolFile::Dismount(vqeCVolFile::kAllVolumes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(data, size);
  vqeCVolume::CVolHeader header;
  if (!vqeCVolume::IsReadable(kVolume, &header)) return 0;
  CString description;
  vqeCVolume::VerboseDesc(kVolume, &description);
  {
    vqeCVolume volume;
    Guarded([&] { volume.Open(kVolume, vqeCVolume::kRead); });
    if (volume.IsOpen()) ReadEveryEntry(volume);
  }
  MountAndRead();
  return 0;
}

// The stored format's edge cases: the header's CRC and version, the stored fallback with its CRC,
// and damaged volumes, which fail cleanly with the engine exception.
#include <zlib.h>

#include <gtest/gtest.h>

#include "talvek/plat/fs.h"
#include "talvek/volume.h"
#include "volume_fixtures.h"

namespace {

using namespace volume_fixtures;

using VolumeHeader = FreshFolderTest;
using VolumeBlocks = FreshFolderTest;
using DamagedBlocks = FreshFolderTest;

// Packs content.bin, written from the given bytes, into a new volume with the given pack type
// under the same name.
void MakeVolume(const char* path, int packType, const Bytes& contents) {
  WriteBytes("content.bin", contents);
  vqeCVolume volume;
  volume.Open(path, vqeCVolume::kCreate, packType);
  volume.FilePack("content.bin", "content.bin");
  volume.Close();
}

TEST_F(VolumeHeader, ChangingAnyCheckedByteFailsTheCrc) {
  MakeVolume("v.vol", 2, RepetitiveText(5000));
  const Bytes good = ReadBytes("v.vol");
  ASSERT_EQ(vqeCVolume::IsReadable("v.vol"), 1);
  for (size_t at = 4; at < 56; ++at) {  // bytes 56..63 are the magic, checked on their own
    Bytes bad = good;
    // The header is the last 64 bytes; offsets 0 to 3 hold the CRC itself, so flipping bit 5 of
    // every byte from 4 on must fail the check.
    bad[bad.size() - 64 + at] ^= 0x20;
    WriteBytes("bad.vol", bad);
    EXPECT_EQ(vqeCVolume::IsReadable("bad.vol"), 0) << "byte " << at;
  }
  Bytes noMagic = good;
  // Changing only the magic's last byte is refused as well.
  noMagic.back() = 'X';
  WriteBytes("bad.vol", noMagic);
  EXPECT_EQ(vqeCVolume::IsReadable("bad.vol"), 0);
}

TEST_F(VolumeHeader, VersionsUpTo10999AreAccepted) {
  struct VersionCase {
    uint16_t version;
    int readable;
  };
  const VersionCase cases[] = {{9999, 0}, {10000, 1}, {10001, 1}, {10999, 1}, {11000, 0}};
  MakeVolume("v.vol", 2, RepetitiveText(5000));
  for (const VersionCase& c : cases) {
    // Bytes 42 and 43 fall inside the CRC-checked range, and 10000 must still read, so EditHeader
    // has to leave a valid CRC after each edit.
    EditHeader("v.vol", [&](uint8_t* header) {
      header[42] = static_cast<uint8_t>(c.version);
      header[43] = static_cast<uint8_t>(c.version >> 8);
    });
    EXPECT_EQ(vqeCVolume::IsReadable("v.vol"), c.readable) << c.version;
  }
}

TEST_F(VolumeHeader, FieldsLieWhereTheFormatSays) {
  MakeVolume("v.vol", 2, RepetitiveText(5000));
  Bytes file = ReadBytes("v.vol");
  const uint8_t* h = file.data() + file.size() - 64;
  EXPECT_EQ(std::memcmp(h + 56, " vqeVOLF", 8), 0);
  // Byte 55 holds 0x40, which is 64, the value IsReadable returns as byHeaderLength.
  EXPECT_EQ(h[55], 0x40);
  // Version 10001 little-endian at 42; the two bytes at 40 are zero.
  EXPECT_EQ(h[42] | h[43] << 8, 10001);
  EXPECT_EQ(h[40] | h[41] << 8, 0);
  // The 32-bit value at 4 is the content size, everything before the 64-byte header.
  EXPECT_EQ(U32(file, file.size() - 64 + 4) + 64u, file.size());
  // The 16 bytes at 8 must equal this fixed value for pack type 2.
  const uint8_t deflate[16] = {0x80, 0xE0, 0xE5, 0xB6, 0x07, 0x6E, 0xD1, 0x11,
                               0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(h + 8, deflate, 16), 0);
  // The CRC at offset 0 is zlib's crc32 over the other 60 header bytes, magic included.
  EXPECT_EQ(U32(file, file.size() - 64), crc32(0, h + 4, 60));
  vqeCVolume::CVolHeader header;
  ASSERT_EQ(vqeCVolume::IsReadable("v.vol", &header), 1);
  EXPECT_EQ(header.wVersion, 10001);
  EXPECT_EQ(header.byHeaderLength, 64);
  EXPECT_EQ(header.dwContentSize + 64u, file.size());
  // The file's own last-write time is the header's time.
  plat::fs::FileTimes times;
  ASSERT_TRUE(plat::fs::GetFileTimes("v.vol", times));
  // Compared in whole seconds.
  EXPECT_EQ(plat::fs::UnixSeconds(times.lastWrite), plat::fs::UnixSeconds(header.ftClosed));
}

TEST_F(VolumeBlocks, RandomDataIsStoredWithItsCrc) {
  Bytes random = RandomBytes(30000, 11);
  MakeVolume("v.vol", 3, random);
  Bytes file = ReadBytes("v.vol");
  // The first block starts the file with 'V','F'; bit 15 of the flags lives in byte 3, and a
  // stored block keeps its CRC at 4, its length at 8 and its data from 12.
  ASSERT_EQ(file[0], 'V');
  ASSERT_EQ(file[1], 'F');
  EXPECT_EQ(file[3] & 0x80, 0);  // bit 15 clear: stored
  EXPECT_EQ(U32(file, 4), crc32(0, random.data(), static_cast<uInt>(random.size())));
  EXPECT_EQ(U32(file, 8), random.size());
  EXPECT_TRUE(std::equal(random.begin(), random.end(), file.begin() + 12));
  vqeCVolume volume;
  volume.Open("v.vol", vqeCVolume::kRead);
  CString problem;
  // FileTest checks the stored data against its CRC and returns 1 on a match.
  EXPECT_EQ(volume.FileTest("content.bin", &problem), 1) << static_cast<const char*>(problem);
}

TEST_F(VolumeBlocks, CompressibleDataIsDeflated) {
  Bytes text = RepetitiveText(100000);
  MakeVolume("v.vol", 2, text);
  Bytes file = ReadBytes("v.vol");
  // With bit 15 set, the 32-bit value at 4 is the compressed length.
  EXPECT_EQ(file[3] & 0x80, 0x80);
  uint32_t packed = U32(file, 4);
  // Repetitive text must pack to under a tenth of its size.
  EXPECT_LT(packed, text.size() / 10);
  Bytes inflated(text.size());
  uLongf size = inflated.size();
  // The data from offset 12 is a zlib stream that uncompress reads directly.
  ASSERT_EQ(uncompress(inflated.data(), &size, file.data() + 12, packed), Z_OK);
  EXPECT_EQ(inflated, text);
}

TEST_F(VolumeBlocks, StoredBlocksAreFramedAndPlainFilesReadWhole) {
  WriteText("plain.txt", "no block header here");
  CFile plain("plain.txt", CFile::modeRead);
  void* stream = vqeCVolume::LowLevelConnectTo(plain.m_hFile, 1, 2);
  ASSERT_NE(stream, nullptr);
  // The file has no block header, so the stream reads it raw and LowLevelOpen returns its whole
  // length, 20 bytes.
  EXPECT_EQ(vqeCVolume::LowLevelOpen(stream, 0), 20u);
  char text[32] = {};
  // A null destination skips bytes, so the next read starts at 3 and gets the remaining 17.
  EXPECT_EQ(vqeCVolume::LowLevelRead(stream, nullptr, 3), 3u);  // skipped
  EXPECT_EQ(vqeCVolume::LowLevelRead(stream, text, sizeof text), 17u);
  EXPECT_STREQ(text, "block header here");
  vqeCVolume::LowLevelClose(stream);
  // Opening the stream again after LowLevelClose raises VQE_ERR_FILE_READ.
  EXPECT_EQ(RaisedCode([&] { vqeCVolume::LowLevelOpen(stream, 5); }), VQE_ERR_FILE_READ);
  // Disconnect returns null, so the caller's variable is cleared in the same step.
  stream = vqeCVolume::LowLevelDisconnect(stream);
  EXPECT_EQ(stream, nullptr);

  CFile out("typed.bin", CFile::modeCreate | CFile::modeReadWrite);
  stream = vqeCVolume::LowLevelConnectTo(out.m_hFile, 0, 0);
  // With -1 the block is written stored: no compression bit, zero in the four bytes at 4 and,
  // after the write, the length 3 at 8.
  EXPECT_EQ(vqeCVolume::LowLevelCreate(stream, -1), 0u);
  vqeCVolume::LowLevelWrite(stream, "abc", 3);
  vqeCVolume::LowLevelClose(stream);
  vqeCVolume::LowLevelDisconnect(stream);
  out.Close();
  EXPECT_EQ(ReadBytes("typed.bin"), (Bytes{'V', 'F', 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST_F(VolumeBlocks, AStreamAlreadyDisconnectedOrMadeUpIsRefused) {
  WriteText("plain.txt", "some text");
  CFile plain("plain.txt", CFile::modeRead);
  void* stale = vqeCVolume::LowLevelConnectTo(plain.m_hFile, 1, 2);
  ASSERT_NE(stale, nullptr);
  vqeCVolume::LowLevelDisconnect(stale);
  void* fresh = vqeCVolume::LowLevelConnectTo(plain.m_hFile, 1, 2);
  EXPECT_NE(fresh, stale) << "the slot's serial changed";
  int local = 0;
  // Each refused stream makes Open and Read raise VQE_ERR_FILE and Disconnect return null.
  for (void* refused : {stale, static_cast<void*>(&local), reinterpret_cast<void*>(0x10001)}) {
    EXPECT_EQ(RaisedCode([&] { vqeCVolume::LowLevelOpen(refused, 0); }), VQE_ERR_FILE);
    EXPECT_EQ(RaisedCode([&] { vqeCVolume::LowLevelRead(refused, &local, 1); }), VQE_ERR_FILE);
    EXPECT_EQ(vqeCVolume::LowLevelDisconnect(refused), nullptr);
  }
  // The fresh stream still reads all 9 bytes of the file.
  EXPECT_EQ(vqeCVolume::LowLevelOpen(fresh, 0), 9u) << "the live stream is untouched";
  vqeCVolume::LowLevelClose(fresh);
  vqeCVolume::LowLevelDisconnect(fresh);
}

// A volume whose directory is stored plainly, so a test can damage single fields of it.
class DamagedVolume : public FreshFolderTest {
 protected:
  void SetUp() override {
    FreshFolderTest::SetUp();
    MakeVolume("good.vol", 0, RepetitiveText(20000));
    good_ = ReadBytes("good.vol");
    size_t headerAt = good_.size() - 64;
    // The low 24 bits of the header's 32-bit field at 52 give the distance from the directory
    // block back from the header; byte 55 is excluded by the mask, and the block's data starts 12
    // bytes past its header.
    dirBlock_ = headerAt - (U32(good_, headerAt + 52) & 0xFFFFFF);
    dirData_ = dirBlock_ + 12;
  }
  // The first directory entry and the name pool.
  size_t EntryAt() const { return dirData_ + 4; }

  // Opens and unpacks everything; the code of the engine exception raised, 0 for none, -1 when
  // the volume was not even recognised.
  int Outcome(const Bytes& bytes) {
    // These damages are expected to pass IsReadable and fail while reading, so -1 marks only a
    // volume not recognised at all.
    WriteBytes("bad.vol", bytes);
    if (!vqeCVolume::IsReadable("bad.vol")) return -1;
    // Opening and unpacking inside one lambda lets RaisedCode catch the first engine exception
    // from either step.
    return static_cast<int>(RaisedCode([] {
      vqeCVolume volume;
      volume.Open("bad.vol", vqeCVolume::kRead);
      // Every entry is unpacked into the same file, so every name, source and block the directory
      // points to is read.
      for (DWORD i = 0; i < volume.GetEntryCount(); ++i)
        volume.FileUnpack(volume.GetEntryName(i), nullptr, "unpacked.bin");
    }));
  }

  Bytes good_;
  // The directory block's start in the volume bytes, and its data 12 bytes later, where a 32-bit
  // entry byte count precedes the first entry.
  size_t dirBlock_ = 0;
  size_t dirData_ = 0;
};

TEST_F(DamagedVolume, EveryDamageFailsCleanly) {
  struct Damage {
    const char* what;
    std::function<void(Bytes&, size_t entry, size_t dir)> apply;
    int expected;
  };
  const int readFailed = static_cast<int>(VQE_ERR_FILE_READ);
  // Offsets used: the directory's entry byte count; in the first entry a flag byte at 3 (0x04 for
  // folder data), the block position at 4 and pool offsets at 8, 12 and 16; in the first content
  // block its magic at 0, the compressed flag in byte 3 and lengths at 4 and 8.
  const Damage damages[] = {
      {"directory magic", [](Bytes& b, size_t, size_t dir) { b[dir - 12] = 'X'; }, readFailed},
      {"entry bytes not whole entries", [](Bytes& b, size_t, size_t dir) { PutU32(b, dir, 35); }, readFailed},
      {"entry bytes beyond the block", [](Bytes& b, size_t, size_t dir) { PutU32(b, dir, 0x7FFFFFF0); }, readFailed},
      {"name outside the pool", [](Bytes& b, size_t e, size_t) { PutU32(b, e + 8, 5000); }, readFailed},
      {"source outside the pool", [](Bytes& b, size_t e, size_t) { PutU32(b, e + 16, 0xFFFFFFF0); }, readFailed},
      {"folder data outside the pool",
       [](Bytes& b, size_t e, size_t) {
         b[e + 3] |= 0x04;
         PutU32(b, e + 12, 3);
       },
       readFailed},
      {"block behind the directory", [](Bytes& b, size_t e, size_t) { PutU32(b, e + 4, 0x10000000); }, readFailed},
      {"block magic", [](Bytes& b, size_t, size_t) { b[0] = 'X'; }, readFailed},
      {"stored length beyond the file", [](Bytes& b, size_t, size_t) { PutU32(b, 8, 0x7FFFFFFF); }, readFailed},
      {"compressed length beyond the file",
       [](Bytes& b, size_t, size_t) {
         b[3] |= 0x80;
         PutU32(b, 4, 0x7FFFFFFF);
       },
       readFailed},
      {"stored data claimed to be compressed", [](Bytes& b, size_t, size_t) { b[3] |= 0x80; PutU32(b, 4, 20000); }, readFailed},
      {"the volume cut short", [](Bytes& b, size_t, size_t) { b.erase(b.begin() + 100, b.begin() + 200); }, -1},
  };
  for (const Damage& d : damages) {
    Bytes bytes = good_;
    d.apply(bytes, EntryAt(), dirData_);
    EXPECT_EQ(Outcome(bytes), d.expected) << d.what;
  }
  // The undamaged bytes unpack without an exception, so each failure above comes from its own
  // damage.
  EXPECT_EQ(Outcome(good_), 0);
}

TEST_F(DamagedBlocks, GarbledCompressedDataFailsToReadAndFailsTheTest) {
  MakeVolume("v.vol", 3, RepetitiveText(100000));
  Bytes file = ReadBytes("v.vol");
  uint32_t packed = U32(file, 4);
  // XOR 0x5A over up to 100 bytes starting 40 bytes into the first block's compressed data.
  for (uint32_t i = 40; i < packed && i < 140; ++i) file[12 + i] ^= 0x5A;
  WriteBytes("v.vol", file);
  vqeCVolume volume;
  volume.Open("v.vol", vqeCVolume::kRead);
  // Opening still works, since the damage lies in a content block read only on demand.
  ASSERT_TRUE(volume.IsOpen());
  CString problem;
  EXPECT_EQ(volume.FileTest("content.bin", &problem), 0);
  EXPECT_FALSE(problem.IsEmpty());
  EXPECT_EQ(RaisedCode([&] { volume.FileUnpack("content.bin", nullptr, "out.bin"); }), VQE_ERR_FILE_READ);
  EXPECT_FALSE(plat::fs::Exists("out.bin"));  // no half-written file stays
}

TEST_F(DamagedBlocks, AStoredBlockWhoseDataChangedFailsItsCrc) {
  // Random data with pack type 3 is kept as a stored block, so the byte flipped, 100 bytes into
  // the data, is covered by the block CRC.
  MakeVolume("v.vol", 3, RandomBytes(5000, 5));
  Bytes file = ReadBytes("v.vol");
  file[12 + 100] ^= 1;
  WriteBytes("v.vol", file);
  vqeCVolume volume;
  volume.Open("v.vol", vqeCVolume::kRead);
  CString problem;
  EXPECT_EQ(volume.FileTest("content.bin", &problem), 0);
  // The problem string carries exactly this message.
  EXPECT_STREQ(problem, "the stored data does not match its CRC");
}

}  // namespace

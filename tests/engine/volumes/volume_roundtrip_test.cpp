// Volumes written and read back: files, folders, empty files, names that differ in case, and a
// volume appended to another file.
#include <gtest/gtest.h>

#include "talvek/plat/fs.h"
#include "talvek/volume.h"
#include "vol_directory.h"
#include "volume_fixtures.h"

namespace {

using namespace volume_fixtures;

using VolumeTimes = FreshFolderTest;

// Fixture whose SetUp writes a source tree under src: a compressible text, seeded random bytes, an
// empty file and an empty folder. PackSample packs all four under stored names that differ from
// their source paths, and each test closes the volume before reopening it for reading.
class VolumeRoundTrip : public FreshFolderTest {
 protected:
  void SetUp() override {
    FreshFolderTest::SetUp();
    plat::fs::CreateDirectoryTree("src/data/sub");
    // The 200000 bytes of a repeated line shrink well and the 70000 random bytes do not, so every
    // pack type gets both kinds of data.
    text_ = RepetitiveText(200000);
    random_ = RandomBytes(70000, 7);
    WriteBytes("src/data/text.txt", text_);
    WriteBytes("src/data/random.bin", random_);
    WriteBytes("src/empty.dat", {});
  }

  // Recreates the volume at path with the given pack type on each call, so a loop over types
  // overwrites the same file.
  void PackSample(const char* path, int packType) {
    vqeCVolume volume;
    volume.Open(path, vqeCVolume::kCreate, packType);
    volume.FilePack("data\\text.txt", "src/data/text.txt");
    volume.FilePack("data\\random.bin", "src/data/random.bin");
    volume.FilePack("empty.dat", "src/empty.dat");
    // Packing a folder path gives a folder entry, which later tests recognise by its directory
    // attribute.
    volume.FilePack("data\\sub", "src/data/sub");
    volume.Close();
  }

  Bytes text_, random_;
};

TEST_F(VolumeRoundTrip, EveryKindOfEntryComesBackAsPacked) {
  // The whole round trip runs once for each pack type 0 to 3, and SCOPED_TRACE names the failing
  // type.
  for (int packType : {0, 1, 2, 3}) {
    SCOPED_TRACE(packType);
    PackSample("sample.vol", packType);
    ASSERT_EQ(vqeCVolume::IsReadable("sample.vol"), 1);
    vqeCVolume volume;
    volume.Open("sample.vol", vqeCVolume::kRead);
    ASSERT_TRUE(volume.IsOpen());
    // Four entries: two files, the empty file and the folder.
    EXPECT_EQ(volume.GetEntryCount(), 4u);
    for (const char* name : {"data\\text.txt", "data\\random.bin", "empty.dat", "data\\sub"})
      EXPECT_EQ(volume.FileFind(name), 1) << name;
    EXPECT_EQ(volume.FileFind("DATA\\TEXT.TXT"), 1);  // A to Z are folded
    EXPECT_EQ(volume.FileFind("data\\missing"), 0);

    plat::fs::CreateDirectoryTree("out");
    for (const char* name : {"data\\text.txt", "data\\random.bin", "empty.dat", "data\\sub"})
      volume.FileUnpack(name, "out");
    // The target is the stored source path below the destination folder.
    EXPECT_EQ(ReadBytes("out/src/data/text.txt"), text_);
    EXPECT_EQ(ReadBytes("out/src/data/random.bin"), random_);
    EXPECT_TRUE(plat::fs::Exists("out/src/empty.dat"));
    EXPECT_TRUE(ReadBytes("out/src/empty.dat").empty());
    EXPECT_TRUE(plat::fs::IsDirectory("out/src/data/sub"));

    // With a null folder, the third argument names the target file directly, relative to the
    // current folder.
    volume.FileUnpack("data\\text.txt", nullptr, "explicit.txt");
    EXPECT_EQ(ReadBytes("explicit.txt"), text_);
  }
}

TEST_F(VolumeRoundTrip, StatusCarriesSizeTimeAndAttributes) {
  PackSample("sample.vol", 2);
  vqeCVolume volume;
  volume.Open("sample.vol", vqeCVolume::kRead);
  CFileStatus packed, source;
  ASSERT_TRUE(CFile::GetStatus("src/data/text.txt", source));
  // The lookup uses a different case, yet m_szFullName reports the name as it was stored.
  ASSERT_EQ(volume.FileGetStatus("data\\TEXT.txt", packed), 1);
  EXPECT_STREQ(packed.m_szFullName, "data\\text.txt");
  EXPECT_EQ(packed.m_size, text_.size());
  // The stored status keeps the source's modification time, and the creation time reads back as
  // the same value.
  EXPECT_EQ(packed.m_mtime, source.m_mtime);
  EXPECT_EQ(packed.m_ctime, packed.m_mtime);
  EXPECT_EQ(packed.m_attribute, source.m_attribute);
  CFileStatus folder;
  ASSERT_EQ(volume.FileGetStatus("data\\sub", folder), 1);
  EXPECT_EQ(folder.m_attribute & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  // An unknown name returns 0.
  EXPECT_EQ(volume.FileGetStatus("nothing", folder), 0);
}

TEST_F(VolumeRoundTrip, EmptyFilesAndFoldersHaveNoBlock) {
  PackSample("sample.vol", 2);
  vqeCVolume volume;
  volume.Open("sample.vol", vqeCVolume::kRead);
  const talvek::vol::DirEntry* empty = volume.FindEntry("empty.dat");
  const talvek::vol::DirEntry* folder = volume.FindEntry("data\\sub");
  ASSERT_TRUE(empty && folder);
  // Flag bit 0x02 is set on the empty file and clear on the folder. Both carry block 0xFFFFFFFF,
  // since neither has data.
  EXPECT_EQ(empty->flags & 0x02, 0x02);
  EXPECT_EQ(empty->length, 0u);
  EXPECT_EQ(empty->block, 0xFFFFFFFFu);
  EXPECT_EQ(folder->flags & 0x02, 0);
  EXPECT_EQ(folder->block, 0xFFFFFFFFu);
  // Bit 0x10 is the same bit as FILE_ATTRIBUTE_DIRECTORY.
  EXPECT_EQ(folder->attribute & 0x10, 0x10u);
}

TEST_F(VolumeRoundTrip, NamesDifferingInCaseAreOneNameAndTheLaterEntryWins) {
  WriteText("first.txt", "first");
  WriteText("second.txt", "second");
  vqeCVolume volume;
  volume.Open("case.vol", vqeCVolume::kCreate);
  volume.FilePack("Readme.txt", "first.txt");
  volume.FilePack("README.TXT", "second.txt");
  volume.Close();
  volume.Open("case.vol", vqeCVolume::kRead);
  // Both spellings stay in the directory as two entries, but a lookup in any case yields the later
  // one.
  EXPECT_EQ(volume.GetEntryCount(), 2u);
  volume.FileUnpack("readme.txt", nullptr, "got.txt");
  EXPECT_EQ(ReadBytes("got.txt"), TextBytes("second"));
}

TEST_F(VolumeRoundTrip, FolderDataIsKeptWithTheEntry) {
  const char data[] = "\x01\x02\x03 folder data";
  vqeCVolume volume;
  volume.Open("dirdata.vol", vqeCVolume::kCreate);
  // The extra bytes are stored with the entry and returned by FileGetDirData with their length.
  // sizeof counts the terminating zero, so the stored length includes it.
  volume.FilePack("text", "src/data/text.txt", data, sizeof data);
  volume.FilePack("plain", "src/data/text.txt");
  volume.Close();
  volume.Open("dirdata.vol", vqeCVolume::kRead);
  DWORD length = 0;
  const void* stored = volume.FileGetDirData("TEXT", &length);
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(length, sizeof data);
  EXPECT_EQ(std::memcmp(stored, data, sizeof data), 0);
  // An entry packed without such bytes gives a null pointer and sets the length to 0.
  EXPECT_EQ(volume.FileGetDirData("plain", &length), nullptr);
  EXPECT_EQ(length, 0u);
}

TEST_F(VolumeRoundTrip, AnAppendedVolumeKeepsThePrecedingBytesAndRelativePositions) {
  Bytes program = RandomBytes(5000, 3);
  WriteBytes("program.bin", program);
  vqeCVolume volume;
  // kAppend keeps program.bin's 5000 bytes and writes the volume after them.
  volume.Open("program.bin", vqeCVolume::kAppend);
  volume.FilePack("data\\text.txt", "src/data/text.txt");
  volume.Close();

  Bytes whole = ReadBytes("program.bin");
  ASSERT_GT(whole.size(), program.size());
  EXPECT_TRUE(std::equal(program.begin(), program.end(), whole.begin()));
  vqeCVolume::CVolHeader header;
  ASSERT_EQ(vqeCVolume::IsReadable("program.bin", &header), 1);
  // The content size in the trailing header covers everything between the preceding bytes and the
  // 64-byte header, so 5000 + content + 64 equals the file size.
  EXPECT_EQ(header.dwContentSize + 64u + program.size(), whole.size());

  volume.Open("program.bin", vqeCVolume::kRead);
  // The volume begins at offset 5000, and block numbers count from there.
  EXPECT_EQ(volume.GetVolumeStart(), program.size());
  const talvek::vol::DirEntry* entry = volume.FindEntry("data\\text.txt");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->block, 0u);  // the first block starts at the volume start
  volume.FileUnpack("data\\text.txt", nullptr, "back.txt");
  EXPECT_EQ(ReadBytes("back.txt"), text_);
}

// When packing from an open CFile, the given status supplies the stored time, attribute and source
// path in place of the file's own. The backslash path game\random.bin later unpacks as
// out/game/random.bin with that time.
TEST_F(VolumeRoundTrip, PackingFromAnOpenFileUsesTheGivenStatus) {
  CFile source("src/data/random.bin", CFile::modeRead);
  CFileStatus status;
  status.m_mtime = CTime(946684800);  // 2000-01-01
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", "game\\random.bin");
  status.m_attribute = FILE_ATTRIBUTE_ARCHIVE;
  vqeCVolMaker maker;
  maker.Open("maker.vol", vqeCVolume::kCreate);
  maker.Pack("random.bin", &source, nullptr, 0, &status);
  maker.Close();

  vqeCVolume volume;
  volume.Open("maker.vol", vqeCVolume::kRead);
  CFileStatus packed;
  ASSERT_EQ(volume.FileGetStatus("random.bin", packed), 1);
  EXPECT_EQ(packed.m_mtime.GetTime(), 946684800);
  EXPECT_STREQ(volume.GetEntrySource(volume.FindEntry("random.bin")), "game\\random.bin");
  plat::fs::CreateDirectoryTree("out");
  volume.FileUnpack("random.bin", "out");
  EXPECT_EQ(ReadBytes("out/game/random.bin"), random_);
  CFileStatus unpacked;
  ASSERT_TRUE(CFile::GetStatus("out/game/random.bin", unpacked));
  EXPECT_EQ(unpacked.m_mtime.GetTime(), 946684800);
}

TEST_F(VolumeRoundTrip, UnpackingIntoAnOpenFileWritesTheBytes) {
  PackSample("sample.vol", 3);
  vqeCVolume volume;
  volume.Open("sample.vol", vqeCVolume::kRead);
  {
    CFile target("into.bin", CFile::modeCreate | CFile::modeWrite);
    // The inner scope ends the CFile's life before the bytes are read back.
    volume.FileUnpack("data\\random.bin", &target);
  }
  EXPECT_EQ(ReadBytes("into.bin"), random_);
}

TEST_F(VolumeRoundTrip, AVolumeWithoutFilesHasAnEmptyDirectory) {
  vqeCVolume volume;
  volume.Open("empty.vol", vqeCVolume::kCreate, 0);
  volume.Close();
  Bytes file = ReadBytes("empty.vol");
  // An empty volume is 84 bytes, and the words at offsets 12 and 16 read as zero.
  ASSERT_EQ(file.size(), 12u + 8u + 64u);  // one stored block holding E = 0 and N = 0
  EXPECT_EQ(U32(file, 12), 0u);
  EXPECT_EQ(U32(file, 16), 0u);
  volume.Open("empty.vol", vqeCVolume::kRead);
  EXPECT_TRUE(volume.IsOpen());
  EXPECT_EQ(volume.GetEntryCount(), 0u);
  EXPECT_EQ(volume.FileFind("anything"), 0);
}

TEST_F(VolumeRoundTrip, OpeningSomethingElseLeavesTheVolumeClosed) {
  WriteText("plain.txt", "just text, no volume here");
  vqeCVolume volume;
  // Open on a plain file or a missing file raises nothing here and leaves the volume closed.
  volume.Open("plain.txt", vqeCVolume::kRead);
  EXPECT_FALSE(volume.IsOpen());
  volume.Open("missing.vol", vqeCVolume::kRead);
  EXPECT_FALSE(volume.IsOpen());
  CString description = "untouched";
  // VerboseDesc writes the not-a-volume text for a plain file but leaves the string untouched for
  // a readable volume.
  vqeCVolume::VerboseDesc("plain.txt", &description);
  EXPECT_STREQ(description, "Not a volume\n\n");
  PackSample("sample.vol", 2);
  description = "untouched";
  vqeCVolume::VerboseDesc("sample.vol", &description);
  EXPECT_STREQ(description, "untouched");
}

TEST_F(VolumeRoundTrip, CreateAndPackFailuresRaiseTheEngineException) {
  // An unwritable target fails in Open with VQE_ERR_FILE_OPEN_WRITE, and a missing source fails in
  // FilePack with VQE_ERR_FILE_OPEN_READ.
  EXPECT_EQ(RaisedCode([] {
              vqeCVolume volume;
              volume.Open("no/such/folder/x.vol", vqeCVolume::kCreate);
            }),
            VQE_ERR_FILE_OPEN_WRITE);
  EXPECT_EQ(RaisedCode([] {
              vqeCVolume volume;
              volume.Open("x.vol", vqeCVolume::kCreate);
              volume.FilePack("gone", "src/not-there.txt");
            }),
            VQE_ERR_FILE_OPEN_READ);
}

TEST_F(VolumeTimes, CalendarTimesBecomeFileTimes) {
  FILETIME time{};
  CTime epoch(0);
  // A CTime of zero seconds converts to the FILETIME count checked below, and a much earlier CTime
  // raises CFileException* instead of converting.
  vqeCVolume::CTimeToFileTime(&epoch, &time);
  EXPECT_EQ((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime,
            116444736000000000ull);
  CTime tooEarly(-20000000000LL);
  EXPECT_THROW(vqeCVolume::CTimeToFileTime(&tooEarly, &time), CFileException*);
}

}  // namespace

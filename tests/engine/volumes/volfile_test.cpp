// Mounted volumes: which copy of a name is read, listing over volumes and disk, the cache folder,
// and mounting at engine start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "sandbox.h"
#include "talvek/core.h"
#include "talvek/dib.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"
#include "volume_fixtures.h"

namespace {

using namespace volume_fixtures;

using SearchFolders = FreshFolderTest;

// A file to pack: its name inside the volume and its contents.
struct Packed {
  const char* name;
  std::string contents;
};

// Writes a volume of the given files; `time` (seconds since 1970) becomes its header time.
void MakeVolume(const std::string& path, const std::vector<Packed>& files, int64_t time = 0) {
  vqeCVolume volume;
  volume.Open(path.c_str(), vqeCVolume::kCreate);
  // FilePack takes its source as a path, so each file goes through a temporary disk file, deleted
  // after Close.
  for (const Packed& file : files) {
    WriteText("packing.tmp", file.contents);
    volume.FilePack(file.name, "packing.tmp");
  }
  volume.Close();
  plat::fs::DeleteFile("packing.tmp");
  // A zero time leaves the header exactly as Close wrote it.
  if (time == 0) return;
  // The seconds are offset and multiplied by ten million into the header's time value, then
  // written little-endian into header bytes 44 to 51, least significant byte first.
  uint64_t value = (static_cast<uint64_t>(time) + 11644473600ull) * 10000000ull;
  EditHeader(path, [&](uint8_t* header) {
    for (int i = 0; i < 8; ++i) header[44 + i] = static_cast<uint8_t>(value >> (8 * i));
  });
}

// Reads a whole file by name through the volume layer; "<not found>" when Open fails lets one
// comparison check both presence and contents.
std::string ReadName(const char* name) {
  vqeCVolFile file;
  if (!file.Open(name, CFile::modeRead)) return "<not found>";
  std::string text(static_cast<size_t>(file.GetLength()), '\0');
  file.Read(text.data(), static_cast<UINT>(text.size()));
  return text;
}

// Collects every name a search yields; the count FindClose returns must equal the number of names
// read.
std::vector<std::string> List(const char* pattern, const char* separators) {
  std::vector<std::string> names;
  HANDLE search = vqeCVolFile::FindFirst(pattern, separators);
  while (const char* name = vqeCVolFile::FindNext(search)) names.push_back(name);
  EXPECT_EQ(vqeCVolFile::FindClose(search), names.size());
  return names;
}

// The engine log is read whole on each call.
bool LogHas(const std::string& text) {
  return testing_support::ReadFile(vqeGetLogName()).find(text) != std::string::npos;
}

class MountedVolumes : public FreshFolderTest {
 protected:
  // Dismounts every volume so one test's mounts do not reach the next, before the base class's own
  // tear-down.
  void TearDown() override {
    vqeCVolFile::Dismount(vqeCVolFile::kAllVolumes);
    FreshFolderTest::TearDown();
  }
};

// new.vol is mounted first and old.vol second, yet the name both hold reads from new.vol;
// "data\\A.TXT" finding "data\\a.txt" shows the lookup ignores case.
TEST_F(MountedVolumes, TheNewestVolumeHoldingANameIsRead) {
  MakeVolume("old.vol", {{"data\\a.txt", "old"}, {"only-old.txt", "o"}}, 900000000);
  MakeVolume("new.vol", {{"data\\a.txt", "new"}}, 1000000000);
  ASSERT_TRUE(vqeCVolFile::Mount("new.vol"));
  ASSERT_TRUE(vqeCVolFile::Mount("old.vol"));
  EXPECT_EQ(ReadName("data\\A.TXT"), "new");
  EXPECT_EQ(ReadName("only-old.txt"), "o");
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 2u);
  // Index 0 of the volume list is old.vol, the volume mounted last.
  EXPECT_NE(std::string(vqeCVolFile::GetVolumeInfo(0)->lpszPath).find("old.vol"), std::string::npos);

  // Without the newer volume its name resolves to the older one again.
  ASSERT_TRUE(vqeCVolFile::Dismount("new.vol"));
  EXPECT_EQ(ReadName("data\\a.txt"), "old");
  EXPECT_TRUE(LogHas("dismounted"));
  ASSERT_TRUE(vqeCVolFile::Dismount("old.vol"));
  EXPECT_EQ(ReadName("data\\a.txt"), "<not found>");
  // A second dismount of the same volume reports failure.
  EXPECT_FALSE(vqeCVolFile::Dismount("old.vol"));
}

TEST_F(MountedVolumes, ABitmapInsideAVolumeLoadsAndADamagedOneIsRefused) {
  // A 4 by 4 bitmap from the fixtures folder; cut.bmp keeps only its first 60 bytes.
  Bytes picture = ReadBytes(std::string(TALVEK_FIXTURES_DIR) + "/bmp/pal8_4x4.bmp");
  ASSERT_FALSE(picture.empty());
  MakeVolume("pictures.vol", {{"PICS\\inside.bmp", std::string(picture.begin(), picture.end())},
                              {"PICS\\cut.bmp", std::string(picture.begin(), picture.begin() + 60)}});
  ASSERT_TRUE(vqeCVolFile::Mount("pictures.vol"));
  ASSERT_FALSE(std::filesystem::exists("PICS/inside.bmp")) << "only the volume holds it";

  vqeCDib inside;
  ASSERT_TRUE(inside.Load("PICS\\inside.bmp"));
  SIZE size = GetBitmapSize(&inside);
  EXPECT_EQ(size.cx, 4);
  EXPECT_EQ(size.cy, 4);
  vqeCDib cut;
  // The truncated copy is refused, and the log names the file and the pixel data offset check.
  EXPECT_FALSE(cut.Load("PICS\\cut.bmp"));
  EXPECT_TRUE(LogHas("vqeCDib: PICS\\cut.bmp: the pixel data offset"));
}

TEST_F(MountedVolumes, MountingTwiceOrMountingSomethingElseIsRefused) {
  MakeVolume("a.vol", {{"x", "1"}});
  WriteText("plain.txt", "not a volume");
  EXPECT_TRUE(vqeCVolFile::Mount("a.vol"));
  // Mount compares paths without regard to case, so A.VOL counts as the mounted a.vol.
  EXPECT_FALSE(vqeCVolFile::Mount("A.VOL"));
  EXPECT_TRUE(LogHas("A.VOL skipped: already mounted"));
  EXPECT_FALSE(vqeCVolFile::Mount("plain.txt"));
  EXPECT_TRUE(LogHas("plain.txt skipped: not a valid file"));
  // A missing file is refused as well; a.vol stays the only volume mounted.
  EXPECT_FALSE(vqeCVolFile::Mount("missing.vol"));
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 1u);
}

TEST_F(MountedVolumes, ADamagedVolumeIsSkippedWithoutRaising) {
  MakeVolume("a.vol", {{"x", "1"}});
  // Header bytes 52 to 54 lie inside the range the header CRC covers, so the volume is refused at
  // mount; Mount returns false instead of raising.
  EditHeader("a.vol", [](uint8_t* header) { header[52] = header[53] = header[54] = 0; });
  EXPECT_FALSE(vqeCVolFile::Mount("a.vol"));
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 0u);
}

TEST_F(MountedVolumes, AVolumeFileHidesTheLooseFileOfTheSameName) {
  MakeVolume("a.vol", {{"x.txt", "volume"}});
  WriteText("x.txt", "disk");
  WriteText("y.txt", "only on disk");
  ASSERT_TRUE(vqeCVolFile::Mount("a.vol"));
  // A name present both in a mounted volume and on disk reads from the volume.
  EXPECT_EQ(ReadName("x.txt"), "volume");
  EXPECT_EQ(ReadName("y.txt"), "only on disk");
  // The listing merges volume and disk names and gives x.txt only once.
  std::vector<std::string> names = List("*.txt", nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"x.txt", "y.txt"}));
  EXPECT_TRUE(vqeCVolFile::Exist("X.TXT"));
  EXPECT_FALSE(vqeCVolFile::Exist("z.txt"));

  HANDLE search = vqeCVolFile::FindFirst("x.txt", nullptr);
  WIN32_FIND_DATAA data;
  // The WIN32_FIND_DATAA form fills a record per match; a single match gives one record and then
  // false.
  ASSERT_TRUE(vqeCVolFile::FindNext(search, data));
  EXPECT_STREQ(data.cFileName, "x.txt");
  EXPECT_EQ(data.nFileSizeLow, 6u);  // the volume's copy
  EXPECT_FALSE(vqeCVolFile::FindNext(search, data));
  EXPECT_EQ(vqeCVolFile::FindClose(search), 1u);
}

TEST_F(MountedVolumes, ListingWithSeparatorsStaysInOneFolder) {
  MakeVolume("a.vol", {{"data\\x.spr", "x"}, {"data\\sub\\y.spr", "y"}, {"data\\notes.txt", "n"},
                       {"other\\w.spr", "w"}});
  plat::fs::CreateDirectoryTree("data");
  WriteText("data/z.spr", "z");
  ASSERT_TRUE(vqeCVolFile::Mount("a.vol"));
  EXPECT_EQ(List("data\\*.spr", "\\"), (std::vector<std::string>{"data\\x.spr", "data\\z.spr"}));
  std::vector<std::string> all = List("DATA\\", "\\");  // an empty name part matches every name
  // Volume names as stored; disk names below the folder as the pattern gave it.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
            (std::set<std::string>{"data\\x.spr", "data\\notes.txt", "DATA\\z.spr"}));
  // Every List call closed its search, so no finder remains.
  EXPECT_EQ(vqeCVolFile::GetNumOfFinders(), 0u);
}

TEST_F(MountedVolumes, StatusAndFolderDataOfAVolumeFile) {
  const char data[] = "dir data";
  WriteText("file.tmp", "twelve bytes");
  {
    vqeCVolume volume;  // gone before the mount: objects made later would hang below it
    volume.Open("a.vol", vqeCVolume::kCreate);
    // The last two arguments store folder data with the entry; sizeof data counts the terminating
    // zero, 9 bytes.
    volume.FilePack("f.bin", "file.tmp", data, sizeof data);
    volume.Close();
  }
  ASSERT_TRUE(vqeCVolFile::Mount("a.vol"));
  CFileStatus status;
  // Found regardless of case; the status reports the name as stored and the unpacked size, 12
  // bytes.
  ASSERT_TRUE(vqeCVolFile::GetStatus("F.BIN", status));
  EXPECT_STREQ(status.m_szFullName, "f.bin");
  EXPECT_EQ(status.m_size, 12u);
  vqeCVolFile file("f.bin", CFile::modeRead);
  // Confirms the read is served from the volume, not from a disk file.
  ASSERT_TRUE(file.IsInVolume());
  DWORD size = 0;
  // Returns the folder data stored by FilePack and writes its size through the pointer.
  const void* stored = file.GetDirDataPtr(&size);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(size, sizeof data);
  EXPECT_STREQ(static_cast<const char*>(stored), data);
}

TEST_F(MountedVolumes, SeekingMovesBothWaysInsideAVolumeFile) {
  std::string text;
  // 5000 bytes of the repeating alphabet, so the expected bytes at any position are rebuilt with
  // std::string(text, pos, n).
  for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
  MakeVolume("a.vol", {{"abc.txt", text}});
  ASSERT_TRUE(vqeCVolFile::Mount("a.vol"));
  vqeCVolFile file("abc.txt", CFile::modeRead);
  ASSERT_TRUE(file.IsInVolume());
  EXPECT_EQ(file.GetLength(), 5000u);
  char piece[4] = {};
  EXPECT_EQ(file.Seek(4000, CFile::begin), 4000u);
  file.Read(piece, 3);
  EXPECT_STREQ(piece, std::string(text, 4000, 3).c_str());
  // Reading three bytes at 4000 left the position at 4003; moving back 1000 gives 3003.
  EXPECT_EQ(file.Seek(-1000, CFile::current), 3003u);
  file.Read(piece, 3);
  EXPECT_STREQ(piece, std::string(text, 3003, 3).c_str());
  // Two before the end is 4998; a read of 3 there stops at the end, returns 2 and leaves the
  // position at 5000.
  EXPECT_EQ(file.Seek(-2, CFile::end), 4998u);
  EXPECT_EQ(file.Read(piece, 3), 2u);
  EXPECT_EQ(file.GetPosition(), 5000u);
}

TEST_F(MountedVolumes, WritingAVolumeFileNeedsTheCacheFolder) {
  MakeVolume("a.vol", {{"data\\x.spr", "packed"}});
  ASSERT_TRUE(vqeCVolFile::Mount("a.vol"));
  vqeCVolFile plain;
  CFileException error;
  // Without a cache folder a name held only by a volume cannot be opened for writing:
  // fileNotFound, OS error 2.
  EXPECT_FALSE(plain.Open("data\\x.spr", CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, 2);

  vqeCVolFile writer;
  // With a cache folder and the create-folders flag TRUE the write lands in cache/data/x.spr,
  // creating data below the cache.
  writer.SetCachePath("cache", TRUE);
  ASSERT_TRUE(writer.Open("data\\x.spr", CFile::modeWrite));
  writer.Write("changed", 7);
  writer.Close();
  EXPECT_TRUE(plat::fs::Exists("cache/data/x.spr"));

  // A reader with the same cache folder sees the cached copy before the volume's.
  vqeCVolFile reader;
  reader.SetCachePath("cache", TRUE);
  ASSERT_TRUE(reader.Open("data\\x.spr", CFile::modeRead));
  char text[16] = {};
  EXPECT_EQ(reader.Read(text, sizeof text), 7u);
  EXPECT_STREQ(text, "changed");
  EXPECT_EQ(ReadName("data\\x.spr"), "packed");  // without the cache folder: the volume's copy
}

TEST_F(MountedVolumes, CachedPathsFollowTheCreateFoldersFlag) {
  vqeCVolFile file;
  std::string path;
  // Without a cache path the name comes back unchanged and is reported as not cached.
  EXPECT_FALSE(file.CheckIfCached("data\\x.spr", &path));
  EXPECT_EQ(path, "data\\x.spr");
  file.SetCachePath("cache", FALSE);
  file.CheckIfCached(".\\data\\x.spr", &path);
  EXPECT_EQ(path, "cache\\x.spr");
  // A trailing backslash on the cache path is not doubled, and with the flag TRUE the name's
  // folders are kept below it.
  file.SetCachePath("cache\\", TRUE);
  EXPECT_FALSE(file.CheckIfCached("data\\x.spr", &path));
  EXPECT_EQ(path, "cache\\data\\x.spr");
  plat::fs::CreateDirectoryTree("cache/data");
  WriteText("cache/data/x.spr", "cached");
  // True only once the file exists at the cache path.
  EXPECT_TRUE(file.CheckIfCached("data\\x.spr", &path));
}

TEST_F(MountedVolumes, ANameThatWouldLeaveTheCacheFolderIsRefused) {
  MakeVolume("game.vol", {{"data\\x.spr", "packed"}});
  ASSERT_TRUE(vqeCVolFile::Mount("game.vol"));
  plat::fs::CreateDirectoryTree("work/cache");
  const char* hostile[] = {"..\\..\\outside.txt", "data\\..\\..\\..\\outside.txt", "/..\\outside.txt",
                           "C:\\..\\outside.txt", "..", "data\\.."};
  // Each name either climbs out of work\\cache with "..", is rooted, or names a folder through
  // ".."; CheckIfCached must clear the path and an open for writing must fail with badPath,
  // leaving no file outside.
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    vqeCVolFile file;
    file.SetCachePath("work\\cache", TRUE);
    // Preset so the test can tell the path was cleared rather than left alone.
    std::string path = "unchanged";
    EXPECT_FALSE(file.CheckIfCached(name, &path));
    EXPECT_EQ(path, "");
    CFileException error;
    EXPECT_FALSE(file.Open(name, CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
  }
  EXPECT_FALSE(std::filesystem::exists("outside.txt"));
  EXPECT_FALSE(std::filesystem::exists("work/outside.txt"));

  // Names that stay inside still go to the cache, and a volume file is still read from its volume.
  vqeCVolFile inside;
  inside.SetCachePath("work\\cache", TRUE);
  ASSERT_TRUE(inside.Open(".\\data\\new.txt", CFile::modeWrite));
  inside.Write("ok", 2);
  inside.Close();
  EXPECT_TRUE(std::filesystem::exists("work/cache/data/new.txt"));
  vqeCVolFile packed;
  packed.SetCachePath("work\\cache", TRUE);
  // With a cache folder set but nothing cached for it, a packed name still reads the volume's six
  // bytes.
  ASSERT_TRUE(packed.Open("data\\x.spr", CFile::modeRead));
  EXPECT_EQ(packed.GetLength(), 6u);
}

TEST_F(MountedVolumes, AClosedOrForeignSearchHandleIsRefused) {
  MakeVolume("game.vol", {{"data\\a.spr", "a"}, {"data\\b.spr", "b"}});
  ASSERT_TRUE(vqeCVolFile::Mount("game.vol"));
  // Taken before the searches, so finders left open elsewhere do not affect the counts below.
  DWORD finders = vqeCVolFile::GetNumOfFinders();
  HANDLE stale = vqeCVolFile::FindFirst("data\\*.spr", "\\");
  ASSERT_NE(vqeCVolFile::FindNext(stale), nullptr);
  // FindClose returns the number of names delivered: one.
  EXPECT_EQ(vqeCVolFile::FindClose(stale), 1u);

  // The next search takes the same place with another serial; the old handle stays dead.
  HANDLE fresh = vqeCVolFile::FindFirst("data\\*.spr", "\\");
  EXPECT_NE(fresh, stale);
  int local = 0;
  // The closed handle, a pointer to a stack variable and a made-up value are each refused by every
  // FindNext form, and FindClose returns 0 for them.
  for (HANDLE refused : {stale, reinterpret_cast<HANDLE>(&local), reinterpret_cast<HANDLE>(0x10001)}) {
    CFileStatus status;
    WIN32_FIND_DATAA record;
    EXPECT_EQ(vqeCVolFile::FindNext(refused), nullptr);
    EXPECT_FALSE(vqeCVolFile::FindNext(refused, status));
    EXPECT_FALSE(vqeCVolFile::FindNext(refused, record));
    EXPECT_EQ(vqeCVolFile::FindClose(refused), 0u);
  }
  EXPECT_EQ(vqeCVolFile::GetNumOfFinders(), finders + 1) << "only the open search counts";
  EXPECT_NE(vqeCVolFile::FindNext(fresh), nullptr);
  EXPECT_NE(vqeCVolFile::FindNext(fresh), nullptr);
  // Two names were delivered, so FindClose returns 2 and the finder count drops back.
  EXPECT_EQ(vqeCVolFile::FindClose(fresh), 2u);
  EXPECT_EQ(vqeCVolFile::GetNumOfFinders(), finders);
}

TEST_F(MountedVolumes, EngineStartMountsTheVolumePathAndStopDismounts) {
  plat::fs::CreateDirectoryTree("packs");
  MakeVolume("packs/one.vol", {{"one.txt", "1"}});
  MakeVolume("packs/two.vol", {{"two.txt", "2"}});
  MakeVolume("ignored.vol", {{"ignored.txt", "x"}});
  // The volume path reaches engine start through the environment; the pattern covers only packs,
  // so ignored.vol stays unmounted.
  setenv("Volume\\Path", "packs\\*.vol", 1);
  ASSERT_EQ(vqeNoWindowInitEngine(), 1);
  // Removed right after start so it does not reach later tests.
  unsetenv("Volume\\Path");
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 2u);
  EXPECT_EQ(ReadName("two.txt"), "2");
  EXPECT_EQ(ReadName("ignored.txt"), "<not found>");
  // Quitting the engine dismounts every volume it mounted.
  vqeNoWindowQuitEngine();
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 0u);
  EXPECT_EQ(ReadName("one.txt"), "<not found>");
}

// With no volume path set, engine start mounts game.vol from the current folder; LEVEL finding
// level shows the lookup ignores case.
TEST_F(MountedVolumes, TheDefaultPathMountsVolumesOfTheCurrentFolder) {
  MakeVolume("game.vol", {{"level", "L"}});
  ASSERT_EQ(vqeNoWindowInitEngine(), 1);
  EXPECT_EQ(ReadName("LEVEL"), "L");
  vqeNoWindowQuitEngine();
}

TEST_F(SearchFolders, RelativeNamesAreTriedInTheCurrentFolderThenTheSearchFolders) {
  plat::fs::CreateDirectoryTree("first");
  plat::fs::CreateDirectoryTree("second");
  WriteText("second/found.txt", "here");
  vqeCFile file;
  // A folder without a trailing separator gets a backslash; a trailing slash is kept as given.
  file.SetPath(0, "first");
  file.SetPath(1, "second/");
  EXPECT_STREQ(file.GetPath(0), "first\\");
  EXPECT_STREQ(file.GetPath(1), "second/");
  // With 0 as the last argument only the current folder is tried and the file is not found; with 1
  // the search folders are tried as well.
  EXPECT_FALSE(file.Open("found.txt", CFile::modeRead, nullptr, 0));
  ASSERT_TRUE(file.Open("found.txt", CFile::modeRead, nullptr, 1));
  // The opened name is the search folder joined with the given name; Close clears it.
  EXPECT_STREQ(file.GetOpenedFileName(), "second/found.txt");
  file.Close();
  EXPECT_STREQ(file.GetOpenedFileName(), "");
  // A drive letter, a leading backslash or a leading slash makes a name absolute; folders without
  // a root do not.
  EXPECT_TRUE(vqeCFile::IsFileNameAbsolute("C:x"));
  EXPECT_TRUE(vqeCFile::IsFileNameAbsolute("\\x"));
  EXPECT_TRUE(vqeCFile::IsFileNameAbsolute("/x"));
  EXPECT_FALSE(vqeCFile::IsFileNameAbsolute("x\\y"));
  // The working directory with one trailing backslash added.
  std::string current = vqeCFile::GetCurrentPath();
  EXPECT_EQ(current.back(), '\\');
  EXPECT_EQ(current.substr(0, current.size() - 1), plat::fs::GetCurrentDirectory());
}

}  // namespace

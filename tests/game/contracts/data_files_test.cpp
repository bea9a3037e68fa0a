/*
 * Data files are looked up under a process-wide folder set by SetDataFolder. Names match without
 * regard to case and with either separator. ResolveDataFile gives the real path, ReadDataFile the
 * bytes or an error, and DataFileForWriting reuses existing spellings. A mounted volume wins over
 * loose files until it is dismounted. Each test sets the folder back to "" at its end.
 */
#include "common/data_files.h"

#include <gtest/gtest.h>

#include "talvek/plat/fs.h"
#include "talvek/volfile.h"
#include "talvek/volume.h"
#include "test_files.h"

namespace {

TEST(DataFiles, NamesAreFoundWithoutRegardToCaseWithEitherSeparator) {
  WriteTestFile("DataA/Level1/Types", "x");
  contracts::SetDataFolder("DataA");
  EXPECT_EQ(contracts::ResolveDataFile("level1/types"), "DataA/Level1/Types");
  EXPECT_EQ(contracts::ResolveDataFile("LEVEL1\\TYPES"), "DataA/Level1/Types");
  EXPECT_TRUE(contracts::DataFileExists("Level1/types"));
  // A folder name does not count as a data file.
  EXPECT_FALSE(contracts::DataFileExists("level1"));  // a folder is not a data file
  EXPECT_EQ(contracts::ResolveDataFile("level2/types"), "");
  contracts::SetDataFolder("");
}

TEST(DataFiles, ExactNameWinsThenTheFirstInByteOrder) {
  WriteTestFile("DataB/music", "1");
  WriteTestFile("DataB/MUSIC", "2");
  WriteTestFile("DataB/Music", "3");
  contracts::SetDataFolder("DataB");
  EXPECT_EQ(contracts::ResolveDataFile("Music"), "DataB/Music");
  // "mUsic" matches no name exactly, and MUSIC comes first in byte order because 'U' sorts before
  // 'u'.
  EXPECT_EQ(contracts::ResolveDataFile("mUsic"), "DataB/MUSIC");
  contracts::SetDataFolder("");
}

TEST(DataFiles, ReadingGivesTheBytesOrAnErrorNamingTheFile) {
  WriteTestFile("DataC/samples", std::string("a\0b", 3));
  contracts::SetDataFolder("DataC");
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(contracts::ReadDataFile("SAMPLES", bytes, error));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
  EXPECT_FALSE(contracts::ReadDataFile("nothing", bytes, error));
  // The error quotes the missing name.
  EXPECT_NE(error.find("\"nothing\""), std::string::npos) << error;
  contracts::SetDataFolder("");
}

TEST(DataFiles, WritingKeepsExistingFoldersAndFiles) {
  WriteTestFile("DataD/Level3/Level", "old");
  contracts::SetDataFolder("DataD");
  // An existing file keeps its spelling. A new file inside Level3 takes the folder's spelling, and
  // a new folder stays as given.
  EXPECT_EQ(contracts::DataFileForWriting("level3/level"), "DataD/Level3/Level");
  EXPECT_EQ(contracts::DataFileForWriting("LEVEL3/new"), "DataD/Level3/new");
  EXPECT_EQ(contracts::DataFileForWriting("fresh/level"), "DataD/fresh/level");
  contracts::SetDataFolder("");
}

TEST(DataFiles, AMountedVolumeWinsOverTheLooseFile) {
  WriteTestFile("DataD/level01/types", "loose");
  WriteTestFile("packing.tmp", "packed");
  vqeCVolume volume;
  volume.Open("mod.vol", vqeCVolume::kCreate);
  volume.FilePack("level01\\types", "packing.tmp");
  volume.FilePack("level09\\types", "packing.tmp");
  volume.Close();
  // The source is deleted, so packed data can come only from the volume.
  plat::fs::DeleteFile("packing.tmp");
  contracts::SetDataFolder("DataD");
  ASSERT_TRUE(vqeCVolFile::Mount("mod.vol"));
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(contracts::ReadDataFile("level01/types", bytes, error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "packed");
  EXPECT_TRUE(contracts::DataFileExists("level09/types"));  // only in the volume
  // After every volume is dismounted, the loose file answers again and the volume-only name is
  // gone.
  vqeCVolFile::Dismount(vqeCVolFile::kAllVolumes);
  ASSERT_TRUE(contracts::ReadDataFile("level01/types", bytes, error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "loose");
  EXPECT_FALSE(contracts::DataFileExists("level09/types"));
  contracts::SetDataFolder("");
}

}  // namespace

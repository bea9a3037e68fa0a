// Unpacking never writes outside the destination folder, whatever path a volume stores.
#include <gtest/gtest.h>

#include "talvek/plat/fs.h"
#include "talvek/volume.h"
#include "volume_fixtures.h"

namespace {

using namespace volume_fixtures;

using UnpackSafety = FreshFolderTest;

// A volume whose one entry claims the given source path.
void MakeVolumeWithSource(const char* source) {
  // The status comes from the real payload file except m_szFullName, which becomes the source path
  // that unpacking follows.
  WriteText("payload.txt", "payload");
  CFile file("payload.txt", CFile::modeRead);
  CFileStatus status;
  ASSERT_TRUE(file.GetStatus(status));
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", source);
  vqeCVolume volume;
  volume.Open("evil.vol", vqeCVolume::kCreate);
  volume.FilePack("entry", &file, nullptr, 0, &status);
  volume.Close();
}

// Each path here climbs above its start or is absolute, rooted, drive-qualified or a network form.
// FileUnpack must raise VQE_ERR_FILE_OPEN_WRITE and leave no escaped.txt in the test folder or in
// jail.
TEST_F(UnpackSafety, PathsLeavingTheDestinationAreRefused) {
  const char* refused[] = {"a\\..\\..\\escaped.txt", "a/../../escaped.txt", "/tmp/escaped.txt",
                           "\\escaped.txt", "C:\\escaped.txt", "\\\\server\\escaped.txt"};
  plat::fs::CreateDirectoryTree("jail/out");
  for (const char* source : refused) {
    SCOPED_TRACE(source);
    MakeVolumeWithSource(source);
    vqeCVolume volume;
    volume.Open("evil.vol", vqeCVolume::kRead);
    ASSERT_TRUE(volume.IsOpen());
    EXPECT_EQ(RaisedCode([&] { volume.FileUnpack("entry", "jail/out"); }), VQE_ERR_FILE_OPEN_WRITE);
    EXPECT_FALSE(plat::fs::Exists("escaped.txt"));
    EXPECT_FALSE(plat::fs::Exists("jail/escaped.txt"));
  }
}

TEST_F(UnpackSafety, RelativeAndDotPrefixedPathsLandInsideTheDestination) {
  struct Accepted {
    const char* source;
    const char* target;
  };
  // A leading ".\" is dropped, "..\y.txt" still lands directly in out, and forward slashes work
  // like backslashes.
  const Accepted cases[] = {{".\\data\\x.txt", "out/data/x.txt"},
                            {"..\\y.txt", "out/y.txt"},
                            {"data/z.txt", "out/data/z.txt"}};
  plat::fs::CreateDirectoryTree("out");
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.source);
    MakeVolumeWithSource(c.source);
    vqeCVolume volume;
    volume.Open("evil.vol", vqeCVolume::kRead);
    volume.FileUnpack("entry", "out");
    EXPECT_EQ(ReadBytes(c.target), TextBytes("payload"));
  }
}

}  // namespace

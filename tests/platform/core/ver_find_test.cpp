// Where a shared file is and where it belongs, and why a file gives no version information.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ver.h"

namespace {

using fs_test::ScratchDir;

// Places a shared file of each kind: only in the app directory, only in the system directory, in
// both, and one held under an exclusive non-blocking flock so it counts as in use.
TEST(VerFindFileTest, CurrentPlaceRecommendedPlaceAndFlags) {
  ScratchDir app;
  ASSERT_TRUE(app.Ok());
  const std::string system = plat::fs::SystemDirectory();
  app.Write("only-app.so", "a");
  std::ofstream(system + "/in-system.so") << "s";
  std::ofstream(system + "/both.so") << "s";
  app.Write("both.so", "a");
  std::ofstream(system + "/locked.so") << "l";
  int holder = open((system + "/locked.so").c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  struct Case {
    const char* name;
    std::string current;
    DWORD result;
  } cases[] = {
      {"nowhere.so", "", 0},
      {"in-system.so", system, 0},
      {"IN-SYSTEM.SO", system, 0},  // found whatever its case
      {"both.so", system, 0},
      {"only-app.so", app.Path(), VFF_CURNEDEST},
      {"locked.so", system, VFF_FILEINUSE},
  };
  // current is where the file was found: the system directory when it is in both places, empty
  // when it is nowhere. dest is the system directory in every row, and destLength counts its
  // terminator.
  for (const Case& c : cases) {
    // Both buffers start as x, so a buffer the call never wrote fails the comparison.
    char current[MAX_PATH] = "x", dest[MAX_PATH] = "x";
    UINT currentLength = MAX_PATH, destLength = MAX_PATH;
    DWORD result = plat::ver::VerFindFile(VFFF_ISSHAREDFILE, c.name, "", app.Path() + "/", current,
                                          &currentLength, dest, &destLength);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(std::string(current), c.current) << c.name;
    EXPECT_EQ(std::string(dest), system) << c.name;
    EXPECT_EQ(destLength, system.size() + 1) << c.name;
  }
  close(holder);

  char small[4];
  char dest[MAX_PATH];
  UINT smallLength = sizeof small, destLength = MAX_PATH;
  // Four bytes cannot hold the system directory. The call reports VFF_BUFFTOOSMALL, sets the
  // length needed including the terminator, and leaves the buffer empty.
  EXPECT_EQ(plat::ver::VerFindFile(VFFF_ISSHAREDFILE, "in-system.so", "", app.Path(), small,
                                   &smallLength, dest, &destLength),
            VFF_BUFFTOOSMALL);
  EXPECT_EQ(smallLength, system.size() + 1);
  EXPECT_STREQ(small, "");
}

TEST(VerFindFileTest, VersionInfoSizeTellsAMissingFileFromOneWithoutInformation) {
  ScratchDir dir;
  dir.Write("plain.txt", "no ELF here");
  dir.Write("locked-out.txt", "unreadable");
  chmod(dir.Path("locked-out.txt").c_str(), 0);
  // All three rows return size zero and differ only in the last error. Root can still read the
  // mode-0 file, so for root it reports no version information instead of access denied.
  const std::pair<std::string, DWORD> cases[] = {
      {dir.Path("missing.so"), ERROR_FILE_NOT_FOUND},
      {dir.Path("plain.txt"), plat::ver::kErrorNoVersionInfo},
      {dir.Path("locked-out.txt"), geteuid() == 0 ? plat::ver::kErrorNoVersionInfo
                                                   : ERROR_ACCESS_DENIED},
  };
  for (const auto& [path, error] : cases) {
    EXPECT_EQ(plat::ver::GetFileVersionInfoSize(path), 0u) << path;
    EXPECT_EQ(plat::err::GetLastError(), error) << path;
  }
}

}  // namespace

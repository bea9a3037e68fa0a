/*
 * Checks that vqeStrMakePath builds a path from four arguments. The drive comes from the first,
 * the folder from the second, the name from the third and the extension from the fourth, each cut
 * out of a whole path. The call returns its output buffer, or an engine block when that is null,
 * and cuts long results to fit the buffer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "talvek.h"

namespace {

struct PathCase {
  const char* drive;
  const char* folder;
  const char* name;
  const char* ext;
  const char* expected;
};

// Prints only the expected result, so a failing instance names the path it should have built.
void PrintTo(const PathCase& c, std::ostream* out) { *out << "\"" << c.expected << "\""; }

class MakePath : public testing::TestWithParam<PathCase> {};

TEST_P(MakePath, TakesEachPartFromItsSource) {
  const PathCase& c = GetParam();
  char out[MAX_PATH];
  EXPECT_EQ(vqeStrMakePath(out, c.drive, c.folder, c.name, c.ext), out);
  EXPECT_STREQ(out, c.expected);
}

// In the fourth case the drive argument gives "C:", the folder argument "\Windows\temp\", the name
// argument "install", and ".log" is added. A leading-dot ".profile" counts wholly as extension, so
// as a name it gives nothing. In "dir.d/name" the dot lies in the folder, so "name" has no
// extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakePath,
    testing::Values(
        PathCase{nullptr, nullptr, nullptr, nullptr, ""},
        PathCase{"/tmp/talvek-1/", "/tmp/talvek-1/", "/opt/game/halvard", ".log",
                 "/tmp/talvek-1/halvard.log"},
        PathCase{nullptr, nullptr, "C:\\Games\\halvard.exe", nullptr, "halvard"},
        PathCase{"C:\\Windows\\temp\\x.tmp", "C:\\Windows\\temp\\x.tmp", "D:\\prog\\install.exe",
                 ".log", "C:\\Windows\\temp\\install.log"},
        PathCase{"D:", "a/b\\c/file.txt", "x.tar.gz", "y.tar.gz", "D:a/b\\c/x.tar.gz"},
        PathCase{nullptr, nullptr, "dir.d/name", "file.", "name."},
        PathCase{nullptr, nullptr, ".profile", nullptr, ""},
        PathCase{nullptr, nullptr, nullptr, ".profile", ".profile"},
        PathCase{nullptr, "/only/folder/", nullptr, nullptr, "/only/folder/"}));

TEST(MakePathBlock, NullOutGivesAnEngineBlock) {
  char* path = vqeStrMakePath(nullptr, nullptr, "/data/levels/", "x/level1", "a.dat");
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "/data/levels/level1.dat");
  // The block is released with vqeMemFree, which returns null.
  EXPECT_EQ(vqeMemFree(path), nullptr);
}

// The 300-character folder overflows MAX_PATH, so the result must stop at MAX_PATH - 1 characters
// plus its terminator. The '#' still at out[MAX_PATH] shows nothing was written past the buffer.
TEST(MakePathBlock, LongResultsAreCutForTheBuffer) {
  std::string folder = "/" + std::string(300, 'f') + "/";
  char out[MAX_PATH + 8];
  std::memset(out, '#', sizeof out);
  vqeStrMakePath(out, nullptr, folder.c_str(), "name", nullptr);
  EXPECT_EQ(std::strlen(out), MAX_PATH - 1);
  EXPECT_EQ(out[MAX_PATH], '#');
}

}  // namespace

// In a strict sandbox nothing outside TALVEK_ROOT (and the current folder) may be created,
// written, renamed, deleted or have its attributes changed. The victims live in the build
// tree, outside the test's root.
#include <gtest/gtest.h>

#include "fs_scratch.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/ini.h"

namespace {

using fs_test::ScratchDir;
namespace fs = plat::fs;
using plat::err::GetLastError;

class FsSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Refusals only happen under a strict root, so the fixture stops early otherwise.
    ASSERT_TRUE(plat::env::IsStrict()) << "run through tests/sandbox-run (strict TALVEK_ROOT)";
    ASSERT_TRUE(outside.Ok());
    // rfind at position 0 tests for a prefix. The outside folder must not start with the sandbox
    // root, or every call below would be allowed.
    ASSERT_NE(outside.Path().rfind(plat::env::SandboxRoot(), 0), 0u);
    outside.Write("victim.txt", "intact");
    outside.Write("victim.ini", "[S]\nk=1\n");
    inside.Write("source.txt", "from inside");
  }

  // Each call must both fail and leave ERROR_ACCESS_DENIED, so a failure for some other reason
  // does not pass.
  void ExpectRefused(bool result, const char* what) {
    EXPECT_FALSE(result) << what;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << what;
  }

  ScratchDir outside{TALVEK_BINARY_DIR};
  ScratchDir inside;
};

TEST_F(FsSandbox, RefusesEveryChangeOutsideTheRoot) {
  const std::string victim = outside.Path("victim.txt");
  fs::File file;
  ExpectRefused(file.Open(victim, {.write = true}), "open for writing");
  ExpectRefused(file.Open(outside.Path("new.txt"), {.write = true, .disposition = fs::Disposition::CreateNew}),
                "create");
  ExpectRefused(fs::DeleteFile(victim), "delete");
  ExpectRefused(fs::SetAttributes(victim, FILE_ATTRIBUTE_READONLY), "attributes");
  // The timestamp value does not matter; any change of times outside the root must be refused.
  const FILETIME stamp = fs::ToFileTime(0);
  ExpectRefused(fs::SetFileTimes(victim, nullptr, &stamp, &stamp), "times");
  ExpectRefused(fs::CopyFile(inside.Path("source.txt"), victim, false), "copy over");
  ExpectRefused(fs::MoveFile(victim, inside.Path("moved.txt")), "move out");
  ExpectRefused(fs::CreateDirectory(outside.Path("dir")), "mkdir");
  ExpectRefused(fs::RemoveDirectory(outside.Path()), "rmdir");
  std::string name;
  // TempFileName reports refusal by returning 0 rather than a boolean.
  EXPECT_EQ(fs::TempFileName(outside.Path(), "vqi", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ExpectRefused(plat::ini::WritePrivateProfileString("S", "k", "2", outside.Path("victim.ini").c_str()),
                "ini write");

  // The disk is checked directly: contents, a listing with no stray new.txt or dir, and attributes
  // all unchanged.
  EXPECT_EQ(outside.Read("victim.txt"), "intact");
  EXPECT_EQ(outside.Read("victim.ini"), "[S]\nk=1\n");
  EXPECT_EQ(outside.List(), (std::vector<std::string>{"victim.ini", "victim.txt"}));
  EXPECT_EQ(fs::GetAttributes(victim), FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FsSandbox, ReadingOutsideIsAllowed) {
  fs::File file;
  // Reading, including case resolution of VICTIM.TXT, is allowed outside the root. So is copying
  // from there into the root.
  EXPECT_TRUE(file.Open(outside.Path("VICTIM.TXT"), {}));
  char buffer[16];
  DWORD done = 0;
  ASSERT_TRUE(file.Read(buffer, sizeof buffer, done));
  EXPECT_EQ(std::string(buffer, done), "intact");
  EXPECT_TRUE(fs::CopyFile(outside.Path("victim.txt"), inside.Path("copy.txt"), false));
  EXPECT_EQ(inside.Read("copy.txt"), "intact");
}

}  // namespace

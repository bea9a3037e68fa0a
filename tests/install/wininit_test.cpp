// The restart's pending deletions carried out at once for one folder, and only for that folder.
#include "wininit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "sandbox.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"

namespace {

// Unlike the uninstaller test's Write, this one creates no folders; callers create them first.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(PendingRemovals, OnlyTheFolderAskedForIsEmptiedAndTheOtherLinesStay) {
  std::string root = plat::env::SandboxRoot();
  std::string temp = root + "/tmp", other = root + "/other";
  ASSERT_TRUE(plat::fs::CreateDirectoryTree(temp) && plat::fs::CreateDirectoryTree(other) &&
              plat::fs::CreateDirectoryTree(plat::fs::WindowsDirectory()));
  for (const std::string& file : {temp + "/rruninst.exe", temp + "/uninstal.dat", other + "/kept.dll"}) Write(file, "x");
  // One call can carry several NUL= lines at once; with no second argument the first is written as
  // given.
  ASSERT_TRUE(WriteWininitLine(("NUL=" + temp + "/rruninst.exe\nNUL=" + temp + "/uninstal.dat\n").c_str(), nullptr));
  // With no first argument the line is written as NUL= followed by the path, as the expected file
  // shows.
  ASSERT_TRUE(WriteWininitLine(nullptr, (other + "/kept.dll").c_str()));
  // A rename line whose source is in temp is kept.
  ASSERT_TRUE(WriteWininitLine((other + "/new.dll").c_str(), (temp + "/vqi1.tmp").c_str()));
  // This path starts with temp's text but climbs into other, so it stays pending when temp is
  // emptied.
  ASSERT_TRUE(WriteWininitLine(nullptr, (temp + "/../other/kept.dll").c_str()));

  RemovePendingFilesIn(temp + "/");
  EXPECT_FALSE(plat::fs::Exists(temp + "/rruninst.exe"));
  EXPECT_FALSE(plat::fs::Exists(temp + "/uninstal.dat"));
  EXPECT_TRUE(plat::fs::Exists(other + "/kept.dll"));
  // Only the two NUL lines for temp are gone; the header and the other three lines stay in order.
  EXPECT_EQ(testing_support::ReadFile(WininitPath()),
            "[Rename]\nNUL=" + other + "/kept.dll\n" + other + "/new.dll=" + temp + "/vqi1.tmp\nNUL=" + temp +
                "/../other/kept.dll\n");

  RemovePendingFilesIn(other);
  EXPECT_FALSE(plat::fs::Exists(other + "/kept.dll"));
  // Temp has nothing pending any more, so the file is not removed.
  RemovePendingFilesIn(temp);  // nothing of it is left: the file stays as it is
  EXPECT_TRUE(plat::fs::Exists(WininitPath()));
}

// Once only the header would remain, the whole file is removed, and a listed file that is already
// gone does not stop that.
TEST(PendingRemovals, AFileLeftWithItsHeaderAloneIsRemoved) {
  std::string temp = plat::env::SandboxRoot() + "/tmp";
  ASSERT_TRUE(plat::fs::CreateDirectoryTree(temp) && plat::fs::CreateDirectoryTree(plat::fs::WindowsDirectory()));
  Write(temp + "/rruninst.exe", "x");
  ASSERT_TRUE(WriteWininitLine(nullptr, (temp + "/rruninst.exe").c_str()));
  ASSERT_TRUE(WriteWininitLine(nullptr, (temp + "/already-gone.dat").c_str()));
  RemovePendingFilesIn(temp);
  EXPECT_FALSE(plat::fs::Exists(temp + "/rruninst.exe"));
  EXPECT_FALSE(plat::fs::Exists(WininitPath()));
}

}  // namespace

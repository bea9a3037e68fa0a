/*
 * Checks the File contract against a data folder set with contracts::SetDataFolder. Paths resolve
 * to existing folders and files regardless of case. "w" creates a file and "a" appends to it.
 * Calls made with nothing open, into a missing folder, or to a path outside the folder fail with
 * zero.
 */
#include "murrel/file.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

TEST(File, WritesAppendsAndCloses) {
  WriteTestFile("DataF/Level1/keep", "");
  contracts::SetDataFolder("DataF");
  ASSERT_TRUE(File::open("level1/level", "w"));
  EXPECT_EQ(File::write("#TO JEST\n", 9), 9);
  EXPECT_EQ(File::write("[LOC_0_0]\n", 10), 10);
  EXPECT_TRUE(File::close());
  EXPECT_EQ(ReadTestFile("DataF/Level1/level"), "#TO JEST\n[LOC_0_0]\n");
  ASSERT_TRUE(File::open("LEVEL1/LEVEL", "a"));
  File::write("x", 1);
  File::close();
  EXPECT_EQ(ReadTestFile("DataF/Level1/level"), "#TO JEST\n[LOC_0_0]\nx");
  // Opening with no mode and closing at once leaves the file empty, so the default mode truncates.
  ASSERT_TRUE(File::open("level1/level"));
  File::close();
  EXPECT_EQ(ReadTestFile("DataF/Level1/level"), "");
  contracts::SetDataFolder("");
}

TEST(File, NothingOpenWritesNothing) {
  EXPECT_EQ(File::write("abc", 3), 0);
  EXPECT_EQ(File::close(), 0);
  EXPECT_EQ(File::open("no_folder_here/x/y", "w"), 0);
}

TEST(File, WritesOutsideTheSandboxAreRefused) {
  EXPECT_EQ(File::open("/proc/version_copy", "w"), 0);
}

TEST(File, SpecifiedTellsWhetherADataFileExists) {
  WriteTestFile("DataG/save_it", "");
  contracts::SetDataFolder("DataG");
  EXPECT_TRUE(File::specified("SAVE_IT"));
  EXPECT_FALSE(File::specified("music"));
  EXPECT_FALSE(File::specified(nullptr));
  contracts::SetDataFolder("");
}

}  // namespace

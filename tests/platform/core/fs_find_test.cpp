/*
 * Checks the file layer's wildcard matching and folder listing against the real disk.
 * WildcardMatch and HasWildcards are tested alone with a table of pattern and name pairs. The
 * FsFind fixture fills a fresh scratch folder with five files and one subfolder, which are then
 * listed through Find, Finder, Exists and IsDirectory. Failures are read back through
 * GetLastError.
 */
#include <gtest/gtest.h>

#include "fs_scratch.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace {

using fs_test::ScratchDir;
namespace fs = plat::fs;
using plat::err::GetLastError;

// Rows cover the edge cases: "?" matching nothing at a dot or at the end, "*." and "*.*" taking
// names without a dot, and a run of stars against sixty letters that must finish quickly.
TEST(FsWildcard, FollowsTheOldPlatformsRules) {
  struct Case {
    const char* pattern;
    std::string name;
    bool matches;
  } cases[] = {
      {"*", "abc", true},
      {"*.*", "abc", true},  // "*.*" takes names without a dot too
      {"*.*", "a.b.c", true},
      {"*.vol", "x.VOL", true},  // case does not matter
      {"*.vol", "a.b.vol", true},
      {"*.vol", "x.vol.bak", false},
      {"*.vol", "x.volume", false},
      {"*.vol", "vol", false},
      {"*.txt", ".txt", true},
      {"*txt", "a.txt", true},
      {"a*", "a.b", true},
      {"*.", "README", true},  // only names without a dot
      {"*.", "read.me", false},
      {"x.*", "x", true},  // a trailing ".*" takes an empty extension
      {"x.*", "x.txt", true},
      {"x.*", "xy.txt", false},
      {"x.", "x", true},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"file?.txt", "file.txt", true},  // "?" matches nothing at a dot
      {"file?.txt", "file1.txt", true},
      {"file??.txt", "file1.txt", true},
      {"???", "ab", true},  // ... or at the end
      {"???", "abcd", false},
      {"a?c", "a.c", false},  // "?" never takes the dot
      {"A?C", "abc", true},
      {"install.exe", "INSTALL.EXE", true},
      {"install.exe", "install.exe.bak", false},
      {"\xA3*", "\xB3\xF3" "d\x9F", true},  // "Ł*" and "łódź": CP1250 capitals fold too
      {"*.vol", "..", false},
      {"*a*a*a*a*a*a*b", std::string(60, 'a'), false},  // no slow backtracking
  };
  for (const Case& c : cases)
    EXPECT_EQ(fs::WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  EXPECT_TRUE(fs::HasWildcards("a*"));
  EXPECT_TRUE(fs::HasWildcards("a?"));
  EXPECT_FALSE(fs::HasWildcards("a.b"));
}

class FsFind : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    // The names mix case to test the sort order. Without regard to case they sort A, b, c, D,
    // while byte order would give A, D, b, c.
    dir.Write("b.VOL", "bb");
    dir.Write("A.vol", "a");
    dir.Write("c.txt", "ccc");
    dir.Write("D.Vol", "");
    dir.Write("e", "");
    dir.MakeDir("sub");
  }

  // Matching fails the test, not only the call, when Find returns false. It keeps just the names
  // so the expected lists stay short.
  std::vector<std::string> Matching(const std::string& pattern) {
    std::vector<fs::FileInfo> found;
    EXPECT_TRUE(fs::Find(dir.Path(), pattern, found)) << pattern;
    std::vector<std::string> names;
    for (const fs::FileInfo& info : found) names.push_back(info.name);
    return names;
  }

  ScratchDir dir;
};

using Names = std::vector<std::string>;

TEST_F(FsFind, ListsMatchesSortedWithoutRegardToCase) {
  EXPECT_EQ(Matching("*.vol"), (Names{"A.vol", "b.VOL", "D.Vol"}));
  // "." and ".." come first, and "*.*" also takes "e" and "sub", which have no dot.
  EXPECT_EQ(Matching("*.*"), (Names{".", "..", "A.vol", "b.VOL", "c.txt", "D.Vol", "e", "sub"}));
  // The dot entries still appear alongside the undotted names.
  EXPECT_EQ(Matching("*."), (Names{".", "..", "e", "sub"}));
  EXPECT_EQ(Matching("C.TXT"), (Names{"c.txt"}));  // a literal name resolves
  EXPECT_EQ(Matching("*.zip"), Names{});
  EXPECT_EQ(Matching("nothing"), Names{});
}

TEST_F(FsFind, EntriesCarryAttributesAndSizes) {
  std::vector<fs::FileInfo> found;
  ASSERT_TRUE(fs::Find(dir.Path(), "*", found));
  // There are eight entries: the two dot entries plus the six made in SetUp. So c.txt sits at
  // index 4 and sub at index 7.
  ASSERT_EQ(found.size(), 8u);
  EXPECT_EQ(found[0].attributes, FILE_ATTRIBUTE_DIRECTORY);  // "."
  EXPECT_EQ(found[4].name, "c.txt");
  EXPECT_EQ(found[4].size, 3u);
  // A plain file written from outside the layer reports only the archive attribute.
  EXPECT_EQ(found[4].attributes, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(found[7].name, "sub");
  EXPECT_TRUE(found[7].IsDirectory());
}

TEST_F(FsFind, TheRootFolderHasNoDotEntries) {
  std::vector<fs::FileInfo> found;
  ASSERT_TRUE(fs::Find("\\", "*", found));
  ASSERT_FALSE(found.empty());
  EXPECT_NE(found[0].name, ".");
}

// A folder that cannot be listed, whether it is absent or is a file, makes Find return false with
// ERROR_PATH_NOT_FOUND.
TEST_F(FsFind, MissingFolderIsPathNotFound) {
  std::vector<fs::FileInfo> found;
  EXPECT_FALSE(fs::Find(dir.Path("missing"), "*", found));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fs::Find(dir.Path("c.txt"), "*", found));  // a file is no folder
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FsFind, FinderWalksFirstAndNext) {
  fs::Finder finder;
  fs::FileInfo info;
  // First takes one path whose last component is the pattern. Next continues in the same sorted
  // order until ERROR_NO_MORE_FILES.
  ASSERT_TRUE(finder.First(dir.Path() + "\\*.VOL", info));
  EXPECT_EQ(info.name, "A.vol");
  ASSERT_TRUE(finder.Next(info));
  EXPECT_EQ(info.name, "b.VOL");
  ASSERT_TRUE(finder.Next(info));
  EXPECT_EQ(info.name, "D.Vol");
  EXPECT_FALSE(finder.Next(info));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);

  // Either separator works. An existing folder with no match gives ERROR_FILE_NOT_FOUND, while a
  // wildcard in a folder component gives ERROR_INVALID_NAME.
  EXPECT_FALSE(finder.First(dir.Path() + "/*.zip", info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(finder.First(dir.Path() + "/missing/*", info));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(finder.First(dir.Path() + "/s*b/x", info));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

// A trailing separator of either style names a folder, and a pattern counts when some entry
// matches.
TEST_F(FsFind, ExistsTakesFilesFoldersAndPatterns) {
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {dir.Path("C.TXT"), true},       {dir.Path() + "\\SUB\\", true},
      {dir.Path("sub/"), true},        {dir.Path("*.VOL"), true},
      {dir.Path("*.zip"), false},      {dir.Path("missing"), false},
      {dir.Path("missing/"), false},   {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::Exists(c.path), c.exists) << c.path;
  EXPECT_TRUE(fs::IsDirectory(dir.Path("SUB")));
  EXPECT_FALSE(fs::IsDirectory(dir.Path("c.txt")));
}

}  // namespace

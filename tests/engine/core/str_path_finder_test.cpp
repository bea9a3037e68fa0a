/*
 * Tests vqeCPathFinder, which walks root folders of a fixture tree and gives one matching path per
 * FindNext call until it returns null. Found entries are joined to their root with "\". Each
 * folder's entries come in sorted order, with entered folders walked at their place, and a
 * reported folder comes after its own contents. vqeNumFilesAlloc is tested too; it lists only
 * unbroken numbered file sequences.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "talvek.h"
#include "talvek/plat/fs.h"

namespace {

using Paths = std::vector<std::string>;

const std::string kTree = std::string(TALVEK_FIXTURES_DIR) + "/finder";

// Drains the finder, then checks that it keeps returning null after its first null.
Paths FindAll(vqeCPathFinder& finder) {
  Paths found;
  while (const char* path = finder.FindNext()) found.push_back(path);
  EXPECT_EQ(finder.FindNext(), nullptr);  // stays over
  return found;
}

// Prefixes each relative path with the fixture root and the backslash joint the finder uses.
Paths InTree(const Paths& relative) {
  Paths paths;
  for (const std::string& p : relative) paths.push_back(kTree + "\\" + p);
  return paths;
}

TEST(PathFinder, FilesDepthFirstInSortedOrder) {
  // Arguments are roots, file pattern, reported-folder pattern (null reports none) and
  // entered-folder pattern. "*.txt" also takes b.TXT, and docs\old comes before docs\readme.txt
  // because "old" sorts before "readme.txt".
  vqeCPathFinder finder(kTree.c_str(), "*.txt", nullptr, "*");
  EXPECT_EQ(FindAll(finder), InTree({"a.txt", "b.TXT", "docs\\old\\notes.txt", "docs\\readme.txt",
                                     "skip\\hidden.txt"}));
  EXPECT_EQ(finder.GetNumFound(), 5);
}

TEST(PathFinder, EnteredFoldersFollowTheirContents) {
  // Every folder is reported but only docs and old are entered. old has no subfolders, so it shows
  // only as itself, ahead of docs.
  vqeCPathFinder finder(kTree.c_str(), nullptr, "*", "docs;old");
  EXPECT_EQ(FindAll(finder), InTree({"data", "docs\\old", "docs", "gap", "skip", "wide"}));
}

TEST(PathFinder, FoldersAndFilesTogether) {
  vqeCPathFinder finder(kTree.c_str(), "*.dat", "d*", "data");
  EXPECT_EQ(FindAll(finder), InTree({"c.dat", "data\\part1.dat", "data\\part2.dat",
                                     "data\\part3.dat", "data", "docs"}));
}

TEST(PathFinder, ExtraPathsAreSearchPatternsWalkedAfterTheRoots) {
  std::string extra = kTree + "\\data\\*.dat;" + kTree + "/*.TXT";
  vqeCPathFinder finder((kTree + "\\skip").c_str(), "*", nullptr, nullptr, extra.c_str());
  EXPECT_EQ(FindAll(finder),
            (Paths{kTree + "\\skip\\hidden.txt", kTree + "\\data\\part1.dat",
                   kTree + "\\data\\part2.dat", kTree + "\\data\\part3.dat", kTree + "/a.txt",
                   kTree + "/b.TXT"}));
}

TEST(PathFinder, FindDataDescribesTheLastResult) {
  vqeCPathFinder finder((kTree + "/docs").c_str(), "readme.txt");
  EXPECT_EQ(finder.GetFindData(), nullptr);
  ASSERT_NE(finder.FindNext(), nullptr);
  ASSERT_NE(finder.GetFindData(), nullptr);
  EXPECT_STREQ(finder.GetFindData()->cFileName, "readme.txt");
  EXPECT_EQ(finder.GetFindData()->nFileSizeLow, std::string("docs/readme.txt\n").size());
  // readme.txt lies directly in the root, and the current cell's folder length is 0.
  EXPECT_EQ(finder.CurrentCell()->dwFolderLength, 0u);
}

TEST(PathFinder, EmptyRootListIsTheCurrentFolderWithoutDotPrefix) {
  plat::fs::CreateDirectoryTree("here/sub");
  std::ofstream("here/one.txt") << "1";
  std::ofstream("here/two.dat") << "2";
  std::ofstream("here/sub/three.txt") << "3";
  std::string before = plat::fs::GetCurrentDirectory();
  ASSERT_TRUE(plat::fs::SetCurrentDirectory("here"));
  vqeCPathFinder flat("", "*.txt");
  Paths found = FindAll(flat);
  vqeCPathFinder deep("", "*.txt", nullptr, "*");
  Paths all = FindAll(deep);
  plat::fs::SetCurrentDirectory(before);
  EXPECT_EQ(found, (Paths{"one.txt"}));
  EXPECT_EQ(all, (Paths{"one.txt", "sub\\three.txt"}));
}

TEST(PathFinder, TokenizationMethodAndMissingRoots) {
  vqeCPathFinder finder((kTree + "/gap|no-such-folder|" + kTree + "/wide").c_str(), "*.dat");
  // Only the root separator "|" is set. The missing middle root is skipped, and wide's files come
  // in text order, "part10" before "part9".
  finder.SetTokenizationMethod("|", nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(FindAll(finder), (Paths{kTree + "/gap\\part1.dat", kTree + "/gap\\part3.dat",
                                    kTree + "/wide\\part10.dat", kTree + "/wide\\part9.dat"}));
  vqeCPathFinder nothing(nullptr, "*");
  EXPECT_EQ(nothing.FindNext(), nullptr);
}

// The link points back at its own folder, so entering every folder could recurse forever; the test
// asks only that the walk ends under 200 results.
TEST(PathFinder, SymbolicLinkLoopsEnd) {
  plat::fs::CreateDirectoryTree("loop");
  ASSERT_EQ(symlink(".", "loop/self"), 0);
  std::ofstream("loop/file.txt") << "x";
  vqeCPathFinder finder("loop", "*.txt", nullptr, "*");
  Paths found = FindAll(finder);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), "loop\\file.txt");
  EXPECT_LT(found.size(), 200u);
}

struct NumCase {
  const char* root;
  const char* files;
  Paths expected;
};

TEST(NumFiles, UnbrokenSequencesInNumberOrder) {
  const NumCase cases[] = {
      {"data", "part*.dat", {"data\\part1.dat", "data\\part2.dat", "data\\part3.dat"}},
      {"gap", "*.dat", {}},
      {"wide", "*.dat", {"wide\\part9.dat", "wide\\part10.dat"}},
      {"docs", "readme.txt", {"docs\\readme.txt"}},
      {"docs", "*.none", {}},
      {".", "a.txt;c.dat", {}},
  };
  for (const NumCase& c : cases) {
    const char** files = vqeNumFilesAlloc((kTree + "/" + c.root).c_str(), c.files);
    ASSERT_NE(files, nullptr);
    Paths found;
    for (const char** f = files; *f; ++f) found.push_back(*f);
    // Expected entries keep the part after their first backslash, rebuilt under root + "/" +
    // folder as vqeNumFilesAlloc returns them. gap's part1 and part3 break the sequence and give
    // nothing, while wide gives part9 before part10.
    EXPECT_EQ(found, InTree(c.expected).empty() ? Paths{} : [&] {
      Paths p;
      for (const std::string& e : c.expected)
        p.push_back(kTree + "/" + c.root + e.substr(e.find('\\')));
      return p;
    }()) << c.root << " " << c.files;
    // vqeNumFilesFree returns null once the list is released.
    EXPECT_EQ(vqeNumFilesFree(files), nullptr);
  }
}

}  // namespace

/*
 * Tests the system-folder, file-existence, folder-creation and disk-space calls inside the
 * platform sandbox rooted at plat::env::SandboxRoot. vqeGetSystemFolder maps numeric ids to
 * folders under that root. vqeFileExist and vqeMultipleMkdir read paths regardless of case or
 * separator kind. vqeDiskFree reports free bytes, which an environment variable can override.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "talvek.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"

namespace {

std::string Root() { return plat::env::SandboxRoot(); }

// Gives "<failed>" when the call returns 0, so a failure compares unequal to any real path.
std::string Folder(int id) {
  char buffer[MAX_PATH] = {};
  return vqeGetSystemFolder(id, buffer) ? buffer : "<failed>";
}

TEST(SystemFolder, EveryFolderLiesUnderTheSandbox) {
  struct Case {
    int id;
    std::string expected;
  } cases[] = {
      {1, Root() + "/tmp/"},
      {2, Root() + "/home/.local/share/Common Files"},
      {3, Root() + "/home/.local/share"},
      {5, Root() + "/home/Desktop"},
      {6, Root() + "/state/shell/NetHood"},
      {7, Root() + "/state/shell/Favorites"},
      {8, Root() + "/home/Documents"},
      {9, Root() + "/home/.local/share/applications"},
      {10, Root() + "/state/shell/Recent"},
      {11, Root() + "/state/shell/SendTo"},
      {12, Root() + "/home/.local/share/applications"},
      {13, Root() + "/state/shell/Startup"},
      {14, Root() + "/home/Templates"},
      {15, Root() + "/home/.config"},
      {16, Root() + "/state/shell/PrintHood"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Folder(c.id), c.expected) << c.id;
    // Ids from 5 up must exist as folders once asked for. Ids 9 and 12 share one folder, and only
    // the temporary folder, id 1, ends with "/".
    if (c.id >= 5) {
      EXPECT_TRUE(plat::fs::IsDirectory(c.expected)) << c.id;
    }
  }
}

TEST(SystemFolder, UnknownIdsFail) {
  for (int id : {0, 4, 17, -1, 1000}) EXPECT_EQ(Folder(id), "<failed>") << id;
  // A null buffer fails even for a known id.
  EXPECT_EQ(vqeGetSystemFolder(1, nullptr), 0);
}

TEST(SystemFolder, UserFoldersFromTheXdgList) {
  std::string config = Root() + "/home/.config";
  plat::fs::CreateDirectoryTree(config);
  // $HOME stands for the sandbox home, so the desktop entry resolves to Root()/home/Pulpit.
  std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                               "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
                                               "XDG_DOCUMENTS_DIR=\"/etc\"\n";
  EXPECT_EQ(Folder(5), Root() + "/home/Pulpit");
  EXPECT_EQ(Folder(8), Root() + "/home/Documents");  // a folder outside the home is not taken
  // Removed so later tests see the default folders again.
  std::remove((config + "/user-dirs.dirs").c_str());
}

TEST(FileExist, FilesFoldersAndPatterns) {
  plat::fs::CreateDirectoryTree("exist/sub");
  std::ofstream("exist/readme.txt") << "x";
  EXPECT_EQ(vqeFileExist("exist/readme.txt"), 1);
  // Upper case and backslashes still find the file, a trailing separator names a folder, and a
  // wildcard succeeds when any entry matches.
  EXPECT_EQ(vqeFileExist("EXIST\\README.TXT"), 1);
  EXPECT_EQ(vqeFileExist("exist\\sub\\"), 1);
  EXPECT_EQ(vqeFileExist("exist/*.txt"), 1);
  EXPECT_EQ(vqeFileExist("exist/*.doc"), 0);
  EXPECT_EQ(vqeFileExist("exist/missing"), 0);
  EXPECT_EQ(vqeFileExist(""), 0);
  EXPECT_EQ(vqeFileExist(nullptr), 0);
}

struct Created {
  std::vector<std::string> folders;
};

// Called for each created folder; the LPARAM carries the Created record to fill.
void Record(const char* folder, LPARAM user) {
  reinterpret_cast<Created*>(user)->folders.push_back(folder);
}

TEST(MultipleMkdir, CreatesMissingPartsAndReportsEach) {
  plat::fs::CreateDirectoryTree("base");
  std::string base = Root() + "/base";
  Created created;
  std::string before = plat::fs::GetCurrentDirectory();
  // The callback gets full paths, one per created level in order, and the working folder is
  // unchanged afterwards.
  EXPECT_EQ(vqeMultipleMkdir("one\\two/three", base.c_str(), Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_EQ(created.folders, (std::vector<std::string>{base + "/one", base + "/one/two",
                                                       base + "/one/two/three"}));
  EXPECT_EQ(plat::fs::GetCurrentDirectory(), before);
  EXPECT_TRUE(plat::fs::IsDirectory(base + "/one/two/three"));

  created.folders.clear();
  // Differing case and a trailing backslash still name the existing tree.
  EXPECT_EQ(vqeMultipleMkdir("ONE\\Two\\three\\", base.c_str(), Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_TRUE(created.folders.empty());  // an existing path creates nothing
  EXPECT_EQ(vqeMultipleMkdir("", nullptr, Record, 0), 1);
}

TEST(MultipleMkdir, RootedFoldersAndFailures) {
  Created created;
  std::string rooted = Root() + "/rooted/deep";
  // A rooted path ignores the start folder.
  EXPECT_EQ(vqeMultipleMkdir(rooted.c_str(), nullptr, Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_EQ(created.folders.back(), rooted);
  std::ofstream("blocker") << "a file where a folder should go";
  // Creation fails when a file stands in the way, when the start folder is missing, or when the
  // path leaves the sandbox.
  EXPECT_EQ(vqeMultipleMkdir("blocker\\inner", nullptr, nullptr, 0), 0);
  EXPECT_EQ(vqeMultipleMkdir("x", "no-such-start", nullptr, 0), 0);
  EXPECT_EQ(vqeMultipleMkdir("/outside-the-sandbox-talvek-test", nullptr, nullptr, 0), 0);
}

TEST(MultipleMkdir, DestinationFolderLeavesTheFileName) {
  Created created;
  std::string target = Root() + "/install/data/level.dat";
  EXPECT_EQ(vqeCreateDestinationFolder(target.c_str(), Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_EQ(created.folders, (std::vector<std::string>{Root() + "/install", Root() + "/install/data"}));
  // Only the folders are made; the file name at the end is never created.
  EXPECT_FALSE(plat::fs::Exists(target));
  EXPECT_EQ(vqeCreateDestinationFolder("C:\\Games\\x.dat", nullptr, 0), 0);  // no drives here
}

TEST(DiskSpace, FreeBytesAndQuota) {
  EXPECT_GT(vqeDiskFree("."), 0u);
  EXPECT_EQ(vqeDiskFree("no/such/folder"), 0u);
  EXPECT_EQ(vqeDiskFree(nullptr), 0u);
  setenv("TALVEK_DISKFREE_BYTES", "123456", 1);
  EXPECT_EQ(vqeDiskFree("."), 123456u);
  // vqeQuota answers 1 when at least that many bytes are free: 123456 fits exactly, 123457 does
  // not.
  EXPECT_EQ(vqeQuota(".", 123456), 1);
  EXPECT_EQ(vqeQuota(".", 123457), 0);
  EXPECT_EQ(vqeQuota(nullptr, 1), 0);
  setenv("TALVEK_DISKFREE_BYTES", "99999999999", 1);
  // An override larger than 32 bits can hold is clamped to 0xFFFFFFFF.
  EXPECT_EQ(vqeDiskFree("."), 0xFFFFFFFFu);  // more than 32 bits hold
  unsetenv("TALVEK_DISKFREE_BYTES");
}

}  // namespace

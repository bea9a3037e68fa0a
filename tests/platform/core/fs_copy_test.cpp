/*
 * Exercises the copy, delete, move, temporary-name, free-space and folder calls of the platform
 * file layer against a scratch folder. A copy replaces the destination by rename, which keeps
 * earlier readers on the old data and leaves no temporary behind when it is refused. Each failure
 * is checked through GetLastError for the old error code. TALVEK_FAIL and TALVEK_DISKFREE_BYTES
 * are set through ScopedEnv to force faults and free-space answers. Lookups ignore case, and
 * backslashes act as separators where tested.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "fs_scratch.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace {

using fs_test::ScratchDir;
using fs_test::ScopedEnv;
namespace fs = plat::fs;
using plat::err::GetLastError;

// Returns 0 when stat fails, so a missing file compares as inode 0.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(FsCopy, CopiesContentModeAndTimes) {
  ScratchDir dir;
  dir.Write("Src/Halvard.exe", "program bytes");
  chmod(dir.Path("Src/Halvard.exe").c_str(), 0751);
  // 700 ns is exactly 7 hundreds, and the copy keeps that full count in its write time.
  const FILETIME stamp = fs::ToFileTime(915148800, 700);
  ASSERT_TRUE(fs::SetFileTimes(dir.Path("Src/Halvard.exe"), nullptr, &stamp, &stamp));
  dir.MakeDir("Dst");
  // Both paths differ in case from the stored names, and the new file takes the case given for the
  // destination, halvard.exe.
  ASSERT_TRUE(fs::CopyFile(dir.Path("SRC/halvard.EXE"), dir.Path("dst/halvard.exe"), false));
  EXPECT_EQ(dir.Read("Dst/halvard.exe"), "program bytes");
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("Dst/halvard.exe").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  fs::FileTimes times;
  ASSERT_TRUE(fs::GetFileTimes(dir.Path("Dst/halvard.exe"), times));
  EXPECT_EQ(fs::FileTimeValue(times.lastWrite), fs::FileTimeValue(stamp));
  EXPECT_EQ(dir.List("Dst"), std::vector<std::string>{"halvard.exe"});  // no temporary left
}

TEST(FsCopy, ReplacesTheDestinationInOneStep) {
  ScratchDir dir;
  dir.Write("new", "new content");
  dir.Write("uninstal.dat", "old content");
  // A reader that had the old file open keeps reading the old file: the destination was
  // replaced by a rename, never rewritten in place.
  fs::File reader;
  ASSERT_TRUE(reader.Open(dir.Path("uninstal.dat"), {}));
  const ino_t before = Inode(dir.Path("uninstal.dat"));
  // A new inode shows the destination was renamed into place, while the open reader still holds
  // the old inode.
  ASSERT_TRUE(fs::CopyFile(dir.Path("new"), dir.Path("UNINSTAL.DAT"), false));
  EXPECT_NE(Inode(dir.Path("uninstal.dat")), before);
  char buffer[32] = {};
  DWORD done = 0;
  ASSERT_TRUE(reader.Read(buffer, sizeof buffer, done));
  EXPECT_EQ(std::string(buffer, done), "old content");
  EXPECT_EQ(dir.Read("uninstal.dat"), "new content");
}

TEST(FsCopy, RefusalsLeaveTheDestinationUntouched) {
  struct Case {
    const char* name;
    DWORD error;
  } cases[] = {{"fail if exists", ERROR_FILE_EXISTS},
               {"read-only destination", ERROR_ACCESS_DENIED},
               {"destination open elsewhere", ERROR_SHARING_VIOLATION},
               {"source written elsewhere", ERROR_SHARING_VIOLATION},
               {"write fails half-way", ERROR_DISK_FULL}};
  // Each case gets a fresh folder. holder keeps its handle to the end of the iteration, so the
  // conflict lasts through the copy.
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("src", "new");
    dir.Write("dst", "old");
    fs::File holder;
    std::string name = c.name;
    bool failIfExists = name == "fail if exists";
    if (name == "read-only destination") {
      ASSERT_TRUE(fs::SetAttributes(dir.Path("dst"), FILE_ATTRIBUTE_READONLY));
    }
    if (name == "destination open elsewhere") {
      ASSERT_TRUE(holder.Open(dir.Path("dst"), {.share = fs::Share::DenyWrite}));
    }
    if (name == "source written elsewhere") {
      ASSERT_TRUE(holder.Open(dir.Path("src"), {.write = true, .share = fs::Share::Exclusive}));
    }
    // A null value leaves TALVEK_FAIL unset for every case but the half-way write.
    ScopedEnv fault("TALVEK_FAIL", name == "write fails half-way" ? "write" : nullptr);
    EXPECT_FALSE(fs::CopyFile(dir.Path("src"), dir.Path("dst"), failIfExists)) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    EXPECT_EQ(dir.Read("dst"), "old") << c.name;
    // Listing exactly src and dst shows that a refused copy leaves no temporary file, even one
    // that failed mid-write.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"dst", "src"})) << c.name;
  }
}

TEST(FsCopy, MissingSourceOrFolder) {
  ScratchDir dir;
  dir.Write("src", "x");
  EXPECT_FALSE(fs::CopyFile(dir.Path("none"), dir.Path("dst"), false));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A missing folder on the destination side gives the path error, while a missing source gives
  // the file error.
  EXPECT_FALSE(fs::CopyFile(dir.Path("src"), dir.Path("no/dst"), false));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(fs::CopyFile(dir.Path("src"), dir.Path("dst"), true));  // nothing there yet
  EXPECT_EQ(dir.Read("dst"), "x");
}

TEST(FsDelete, DeletesOnlyWhatTheOldPlatformWould) {
  ScratchDir dir;
  dir.Write("Rruninst.exe", "x");
  dir.Write("readonly", "x");
  dir.Write("busy", "x");
  dir.MakeDir("folder");
  ASSERT_TRUE(fs::SetAttributes(dir.Path("readonly"), FILE_ATTRIBUTE_READONLY));
  fs::File holder;
  ASSERT_TRUE(holder.Open(dir.Path("busy"), {.share = fs::Share::DenyWrite}));
  // Names match whatever their case, as with RRUNINST.EXE.
  EXPECT_TRUE(fs::DeleteFile(dir.Path("RRUNINST.EXE")));
  EXPECT_FALSE(dir.Has("Rruninst.exe"));
  struct Case {
    const char* name;
    DWORD error;
  } cases[] = {{"missing", ERROR_FILE_NOT_FOUND}, {"no/file", ERROR_PATH_NOT_FOUND},
               {"folder", ERROR_ACCESS_DENIED},   {"readonly", ERROR_ACCESS_DENIED},
               {"busy", ERROR_SHARING_VIOLATION}};
  // A folder and a read-only file both give access denied. A file held open with DenyWrite gives
  // the sharing error instead of being unlinked.
  for (const Case& c : cases) {
    EXPECT_FALSE(fs::DeleteFile(dir.Path(c.name))) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // Only the first delete succeeded.
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"busy", "folder", "readonly"}));
}

TEST(FsMove, RenamesWithoutReplacingUnlessAsked) {
  ScratchDir dir;
  dir.Write("a", "A");
  dir.Write("b", "B");
  // "A" finds file a regardless of case. Without replace, the existing b gives
  // ERROR_ALREADY_EXISTS, a different code from CopyFile's fail-if-exists error.
  EXPECT_FALSE(fs::MoveFile(dir.Path("A"), dir.Path("b")));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // With replace, a overwrites b, so only b remains, holding a's content.
  EXPECT_TRUE(fs::MoveFile(dir.Path("A"), dir.Path("b"), true));
  EXPECT_EQ(dir.List(), std::vector<std::string>{"b"});
  EXPECT_EQ(dir.Read("b"), "A");
  EXPECT_TRUE(fs::MoveFile(dir.Path("B"), dir.Path("c")));
  EXPECT_EQ(dir.List(), std::vector<std::string>{"c"});
  EXPECT_FALSE(fs::MoveFile(dir.Path("none"), dir.Path("d")));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FsTempFileName, CreatesUniqueFilesWithTheOldNames) {
  ScratchDir dir;
  std::string first, second;
  // The prefix is cut to three characters and the unique number is written as four upper-case hex
  // digits, so both names match vqiXXXX.TMP.
  UINT a = fs::TempFileName(dir.Path(), "vqinstall", 0, first);
  // A trailing backslash on the folder is accepted.
  UINT b = fs::TempFileName(dir.Path() + "\\", "vqi", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  const std::regex form(".*/vqi[0-9A-F]{4}\\.TMP");
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_TRUE(std::regex_match(second, form)) << second;
  EXPECT_EQ(ScratchDir::ReadFile(first), "");  // the file exists, empty
  EXPECT_EQ(dir.List().size(), 2u);

  std::string named;
  // A nonzero number given by the caller is returned and formatted as is, 0x1AB becoming 01AB. No
  // file is created, so the count stays at two.
  EXPECT_EQ(fs::TempFileName(dir.Path(), "vqi", 0x1AB, named), 0x1ABu);
  EXPECT_EQ(named, dir.Path("vqi01AB.TMP"));
  EXPECT_EQ(dir.List().size(), 2u);  // a given number only names the file

  // Zero signals failure, and the missing folder gives the path error.
  EXPECT_EQ(fs::TempFileName(dir.Path("missing"), "vqi", 0, named), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FsDiskFree, SaturatesAndCanBeOverridden) {
  ScratchDir dir;
  {
    // With the override unset, the real free space of the scratch folder is reported.
    ScopedEnv unset("TALVEK_DISKFREE_BYTES", nullptr);
    EXPECT_GT(fs::DiskFree(dir.Path()), 0u);
  }
  struct Case {
    const char* value;
    DWORD answer;
  } cases[] = {{"5000", 5000}, {"0", 0}, {"4294967295", 0xFFFFFFFFu}, {"99999999999", 0xFFFFFFFFu}};
  // Values past 32 bits saturate at 0xFFFFFFFF rather than wrapping, so 99999999999 does not lose
  // its high bits.
  for (const Case& c : cases) {
    ScopedEnv bytes("TALVEK_DISKFREE_BYTES", c.value);
    EXPECT_EQ(fs::DiskFree(dir.Path()), c.answer) << c.value;
  }
  ScopedEnv bytes("TALVEK_DISKFREE_BYTES", "5000");
  EXPECT_EQ(fs::DiskFree(dir.Path("missing")), 0u);  // the path must exist
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FsFolders, TreeCreationReportsEachNewFolder) {
  ScratchDir dir;
  dir.MakeDir("Home");
  std::vector<std::string> created;
  auto record = [&](const std::string& path) { created.push_back(path); };
  // Backslashes, a trailing separator and HOME in another case all resolve onto the existing Home.
  // Only the two new folders are reported, under the stored name Home.
  ASSERT_TRUE(fs::CreateDirectoryTree(dir.Path() + "\\HOME\\Storm Reach\\data\\", record));
  EXPECT_EQ(created, (std::vector<std::string>{dir.Path("Home/Storm Reach"),
                                               dir.Path("Home/Storm Reach/data")}));
  created.clear();
  // Folders that already exist are not reported again.
  ASSERT_TRUE(fs::CreateDirectoryTree(dir.Path("home/storm reach"), record));
  EXPECT_TRUE(created.empty());
  dir.Write("file", "");
  // A file in the way fails the whole tree and reports nothing.
  EXPECT_FALSE(fs::CreateDirectoryTree(dir.Path("file/sub"), record));
  EXPECT_TRUE(created.empty());
  ScopedEnv fault("TALVEK_FAIL", "mkdir");
  // With mkdir faulted, the first creation fails with access denied and no part of other is left.
  EXPECT_FALSE(fs::CreateDirectoryTree(dir.Path("other/deeper"), record));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(dir.Has("other"));
}

TEST(FsFolders, CreateAndRemoveKeepTheOldErrors) {
  ScratchDir dir;
  EXPECT_TRUE(fs::CreateDirectory(dir.Path("Music")));
  // A folder that exists under another case gives ERROR_ALREADY_EXISTS, and a missing parent gives
  // the path error.
  EXPECT_FALSE(fs::CreateDirectory(dir.Path("MUSIC")));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(fs::CreateDirectory(dir.Path("a/b")));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  dir.Write("Music/track02.ogg", "");
  // A non-empty folder is refused with ERROR_DIR_NOT_EMPTY until its file is deleted.
  EXPECT_FALSE(fs::RemoveDirectory(dir.Path("music")));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  ASSERT_TRUE(fs::DeleteFile(dir.Path("music/TRACK02.OGG")));
  EXPECT_TRUE(fs::RemoveDirectory(dir.Path("music")));
  EXPECT_TRUE(dir.List().empty());
}

TEST(FsFolders, WindowsAndSystemFoldersLieUnderTheStateRoot) {
  const std::string state = plat::env::RootPath(plat::env::Root::State);
  // Both folders are derived from the state root, with the system folder nested in the Windows
  // folder, and the system folder already exists.
  EXPECT_EQ(fs::WindowsDirectory(), state + "/windows");
  EXPECT_EQ(fs::SystemDirectory(), state + "/windows/system");
  EXPECT_TRUE(fs::IsDirectory(fs::SystemDirectory()));
}

}  // namespace

// Removal by the uninstall data: hostile files refused with nothing touched, the state choice,
// shared counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app_key.h"
#include "sandbox.h"
#include "shared_files.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/system.h"
#include "uninstall_log.h"
#include "uninstaller.h"

namespace {

// Write creates the parent folders first, so fixtures can be placed in folders that do not exist
// yet.
void Write(const std::string& path, const std::string& text) {
  plat::fs::CreateDirectoryTree(path.substr(0, path.find_last_of('/')));
  std::ofstream(path, std::ios::binary) << text;
}

class UninstallerTest : public testing::Test {
 protected:
  // Each test starts from a sandbox install: the game file inside the install folder, two victim
  // files outside it, and the install path and a game-state value in the app key, which the tests
  // read afterwards to see what was removed.
  void SetUp() override {
    root_ = plat::env::SandboxRoot();
    // folder_ ends with '/', which WriteData drops for the folder record.
    folder_ = root_ + "/home/.local/share/Storm Reach/";
    data_ = folder_ + "uninstal.dat";
    Write(folder_ + "halvard.exe", "game");
    Write(root_ + "/victim.txt", "not the game's");
    plat::fs::CreateDirectoryTree(root_ + "/outside");
    Write(root_ + "/outside/victim.txt", "not the game's either");
    OpenAppKey()->SetString(kInstallSection, "Path", folder_.c_str());
    OpenAppKey()->SetInt("global data", "Volume", 5);
  }

  // The records of a sound install, then whatever the case adds.
  void WriteData(const std::vector<UninstallRecord>& extra) {
    // The old data file is deleted first so that each case starts from the same three sound
    // records and nothing piles up across cases.
    plat::fs::DeleteFile(data_);
    UninstallLog log(data_);
    log.AddFolder(folder_.substr(0, folder_.size() - 1), 0);
    log.AddFile(data_, 0, 0, 3);
    plat::fs::FileInfo info;
    // The exe's recorded size and last-write time are read from the file as it stands, so an
    // unchanged exe matches its record.
    plat::fs::GetFileInfo(folder_ + "halvard.exe", info);
    log.AddFile(folder_ + "halvard.exe", info.SizeLow(),
                static_cast<uint32_t>(plat::fs::UnixSeconds(info.lastWrite)), 0);
    // Extra records are appended as raw encoded bytes after the log's own records.
    for (const UninstallRecord& record : extra) {
      std::vector<uint8_t> bytes = EncodeRecord(record);
      std::ofstream(data_, std::ios::binary | std::ios::app)
          .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
  }

  std::string root_, folder_, data_;
};

// Each hostile record follows three sound ones, and nothing may be removed, not even those, so the
// whole file must be refused before any removal.
TEST_F(UninstallerTest, HostileDataIsRefusedAndNothingIsRemoved) {
  // The link sits inside the install folder but points outside it, so a path that reads as inside
  // resolves outside.
  ASSERT_EQ(symlink((root_ + "/outside").c_str(), (folder_ + "link").c_str()), 0);
  struct Case {
    const char* name;
    UninstallRecord record;
  } cases[] = {
      {"climbing out with ..", {kRecordFile, 0, 0, folder_ + "../../../../victim.txt"}},
      {"absolute path outside", {kRecordFile | 3, 0, 0, root_ + "/victim.txt"}},
      {"symbolic link pointing out", {kRecordFile | 3, 0, 0, folder_ + "link/victim.txt"}},
      {"shared file outside the system folder", {kRecordSystemFile | 3, 0, 0, root_ + "/victim.txt"}},
      {"entry key climbing the registry", {kRecordArpEntry, 0, 0, "..\\..\\Run"}},
  };
  for (const Case& c : cases) {
    WriteData({c.record});
    EXPECT_FALSE(UninstallRun(data_, 0)) << c.name;
    EXPECT_TRUE(plat::fs::Exists(root_ + "/victim.txt")) << c.name;
    EXPECT_TRUE(plat::fs::Exists(root_ + "/outside/victim.txt")) << c.name;
    EXPECT_TRUE(plat::fs::Exists(folder_ + "halvard.exe")) << c.name;
    EXPECT_TRUE(plat::fs::Exists(data_)) << c.name;
    // The install path in the app key must also survive a refused run.
    EXPECT_FALSE(std::string(OpenAppKey()->GetString(kInstallSection, "Path", "", nullptr)).empty())
        << c.name;
  }
}

TEST_F(UninstallerTest, DamagedDataRemovesNothing) {
  WriteData({});
  std::string whole = testing_support::ReadFile(data_);
  // The second case replaces the first four bytes so the first record's length runs far past the
  // file's end.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated record", whole.substr(0, whole.size() - 3)},
      {"length far beyond the file", std::string("\xff\xff\xff\x7f", 4) + whole.substr(4)},
      {"empty file", ""},
  };
  for (const auto& [name, bytes] : cases) {
    Write(data_, bytes);
    EXPECT_FALSE(UninstallRun(data_, 0)) << name;
    EXPECT_TRUE(plat::fs::Exists(folder_ + "halvard.exe")) << name;
  }
  // A data file that does not exist is refused as well.
  EXPECT_FALSE(UninstallRun(folder_ + "missing.dat", 0));
}

// The outside folder is emptied first, so only its position above the install folder keeps it from
// being removed while the install folder goes.
TEST_F(UninstallerTest, FolderRecordsAboveTheInstallFolderAreLeftAlone) {
  WriteData({{kRecordFolder, 0, 0, root_ + "/outside"}});
  plat::fs::DeleteFile(root_ + "/outside/victim.txt");
  EXPECT_TRUE(UninstallRun(data_, 0));
  EXPECT_TRUE(plat::fs::IsDirectory(root_ + "/outside"));
  EXPECT_FALSE(plat::fs::Exists(folder_));
}

// With kKeepGameState the Volume value of 5 survives but the install path is cleared; without the
// flag the Volume value is gone too and reads as the default 0.
TEST_F(UninstallerTest, KeepingTheGameStateKeepsTheProductKey) {
  WriteData({});
  EXPECT_TRUE(UninstallRun(data_, kKeepGameState));
  EXPECT_EQ(OpenAppKey()->GetInt("global data", "Volume", 0, nullptr), 5);
  EXPECT_TRUE(std::string(OpenAppKey()->GetString(kInstallSection, "Path", "", nullptr)).empty());

  // The install is put back by hand before the second run.
  Write(folder_ + "halvard.exe", "game");
  OpenAppKey()->SetString(kInstallSection, "Path", folder_.c_str());
  WriteData({});
  EXPECT_TRUE(UninstallRun(data_, 0));
  EXPECT_EQ(OpenAppKey()->GetInt("global data", "Volume", 0, nullptr), 0);
}

// "patched by the player" is 21 bytes against the recorded 4 of "game", so the exe no longer
// matches its record; notes.txt was never recorded; both stay while the data file goes.
TEST_F(UninstallerTest, ChangedFilesAndUserFilesStay) {
  WriteData({});
  Write(folder_ + "halvard.exe", "patched by the player");
  Write(folder_ + "notes.txt", "mine");
  EXPECT_TRUE(UninstallRun(data_, 0));
  EXPECT_TRUE(plat::fs::Exists(folder_ + "halvard.exe"));
  EXPECT_TRUE(plat::fs::Exists(folder_ + "notes.txt"));
  EXPECT_FALSE(plat::fs::Exists(data_));
}

// The SharedDLLs key is opened or created one level at a time; a starts at 1 and b at 3.
TEST(SharedCountTest, RaisedOnlyWhereACountExistsAndLoweredOnlyWhenRaised) {
  HKEY shared = HKEY_LOCAL_MACHINE;
  for (const char* level : {"Software", "Microsoft", "Windows", "CurrentVersion", "SharedDLLs"})
    shared = vqeRegOpenCreate(shared, level);
  vqeRegSetInt(shared, "/sys/a.dll", 1);
  vqeRegSetInt(shared, "/sys/b.dll", 3);
  // count gives -1 where no value exists.
  auto count = [&](const char* path) {
    DWORD value = 0;
    return vqeRegGetInt(shared, path, &value) ? static_cast<int>(value) : -1;
  };
  auto key = OpenAppKey();
  // The first call raises a from 1 to 2 and marks it, so the second changes nothing.
  RaiseSharedCount(*key, "/sys/a.dll");
  RaiseSharedCount(*key, "/sys/a.dll");  // marked already: not raised twice
  RaiseSharedCount(*key, "/sys/b.dll");
  RaiseSharedCount(*key, "/sys/none.dll");  // no count: none made, not marked
  EXPECT_EQ(count("/sys/a.dll"), 2);
  EXPECT_EQ(count("/sys/b.dll"), 4);
  EXPECT_EQ(count("/sys/none.dll"), -1);
  EXPECT_FALSE(LowerSharedCount(*key, "/sys/none.dll"));
  // b goes from 4 to 3 and is reported as not removable because the count stays above zero.
  EXPECT_FALSE(LowerSharedCount(*key, "/sys/b.dll"));  // others still count on it
  EXPECT_EQ(count("/sys/b.dll"), 3);
  // a is set back to 1 so that lowering it reaches zero, which deletes the value and reports it
  // removable.
  vqeRegSetInt(shared, "/sys/a.dll", 1);
  EXPECT_TRUE(LowerSharedCount(*key, "/sys/a.dll"));  // the last user: removable
  EXPECT_EQ(count("/sys/a.dll"), -1);
  EXPECT_FALSE(LowerSharedCount(*key, "/sys/a.dll"));  // the mark is used up
  vqeRegClose(shared);
}

}  // namespace

// File operations waiting for a restart: queued without touching anything, applied only by the
// restart, and never outside the Windows and temporary folders.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

#include "fs_scratch.h"
#include "talvek/plat/boot.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"

namespace {

using fs_test::ScratchDir;
namespace boot = plat::boot;

// Queues the move for the restart and lets it overwrite an existing destination; with the delay
// flag alone the move refuses to replace, as the second test shows.
constexpr DWORD kDelayedReplace = MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING;

std::string System() { return plat::fs::SystemDirectory(); }

void Write(const std::string& path, const std::string& text) {
  // Binary mode keeps the \r\n line ends of WININIT.INI byte for byte, and the temporary stream is
  // flushed and closed at the end of the statement.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Tells only whether the registry queue value exists, not what it holds; a key that cannot be
// opened counts as no queue.
bool HasPendingValue() {
  HKEY key = nullptr;
  if (plat::reg::RegOpenKeyEx(HKEY_LOCAL_MACHINE,
                              "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                              &key) != ERROR_SUCCESS)
    return false;
  bool found = plat::reg::RegQueryValueEx(key, "PendingFileRenameOperations", nullptr, nullptr,
                                          nullptr, nullptr) == ERROR_SUCCESS;
  plat::reg::RegCloseKey(key);
  return found;
}

class BootTest : public testing::Test {
 protected:
  // Applies whatever a test left queued and deletes the WININIT.INI backup, so no test sees
  // another test's operations or backup.
  void TearDown() override {
    boot::RunPendingOperations();
    plat::fs::DeleteFile(plat::fs::WindowsDirectory() + "/WININIT.BAK");
  }
};

TEST_F(BootTest, QueuedReplacementWaitsForTheRestart) {
  Write(System() + "/lib.so", "old");
  Write(System() + "/vqi1.TMP", "new");
  Write(System() + "/gone.so", "to delete");
  ASSERT_TRUE(boot::MoveFileEx(System() + "/vqi1.TMP", System() + "/lib.so", kDelayedReplace));
  // An empty destination queues a delete of the source rather than a move.
  ASSERT_TRUE(boot::MoveFileEx(System() + "/gone.so", "", MOVEFILE_DELAY_UNTIL_REBOOT));
  // Queuing changes nothing yet: the destination still holds its old content and the file to
  // delete is still there.
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/lib.so"), "old");
  EXPECT_TRUE(plat::fs::Exists(System() + "/gone.so"));
  EXPECT_TRUE(HasPendingValue());

  boot::PendingResult result = boot::RunPendingOperations();
  EXPECT_EQ(result.applied, 2);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/lib.so"), "new");
  EXPECT_FALSE(plat::fs::Exists(System() + "/vqi1.TMP"));
  EXPECT_FALSE(plat::fs::Exists(System() + "/gone.so"));
  EXPECT_FALSE(HasPendingValue());
  // A second run finds nothing, because applied operations leave the queue along with the registry
  // value.
  EXPECT_EQ(boot::RunPendingOperations().applied, 0);
}

TEST_F(BootTest, AMoveWithoutReplaceLeavesAnExistingDestination) {
  Write(System() + "/keep.so", "kept");
  Write(System() + "/vqi2.TMP", "new");
  ASSERT_TRUE(boot::MoveFileEx(System() + "/vqi2.TMP", System() + "/keep.so",
                               MOVEFILE_DELAY_UNTIL_REBOOT));
  boot::PendingResult result = boot::RunPendingOperations();
  // Without the replace flag, the existing destination makes the move fail when it is applied, not
  // when it is queued. It is counted as failed, not refused.
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/keep.so"), "kept");
  EXPECT_TRUE(HasPendingValue());  // waits for a restart that can do it
  plat::fs::DeleteFile(System() + "/keep.so");
  // Once the destination is gone, the move that stayed queued is applied on the next run.
  EXPECT_EQ(boot::RunPendingOperations().applied, 1);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/keep.so"), "new");
}

TEST_F(BootTest, AFileStillInUseIsReplacedAtALaterRestart) {
  Write(System() + "/held.so", "old");
  Write(System() + "/vqi5.TMP", "new");
  // WININIT.INI lines read destination=source, the reverse of MoveFileEx's argument order.
  Write(plat::fs::WindowsDirectory() + "/WININIT.INI",
        "[Rename]\r\n" + System() + "/held.so=" + System() + "/vqi5.TMP\r\n");
  int holder = open((System() + "/held.so").c_str(), O_RDONLY);
  // An exclusive lock on the destination makes the replacement fail as busy. The failed line is
  // kept, so the run after close applies it.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(boot::RunPendingOperations().failed, 1);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/held.so"), "old");
  close(holder);
  EXPECT_EQ(boot::RunPendingOperations().applied, 1);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/held.so"), "new");
}

TEST_F(BootTest, PathsOutsideTheAllowedFoldersAreRefusedWhenQueued) {
  std::string root = plat::env::SandboxRoot();
  Write(root + "/victim.txt", "not ours");
  Write(System() + "/ok.so", "ours");
  // Removes a link left by an earlier interrupted run so that symlink can create it afresh.
  unlink((System() + "/out").c_str());
  // The link lies inside the system folder but points at the sandbox root, so only resolving it
  // shows that the path leaves the allowed folders.
  ASSERT_EQ(symlink(root.c_str(), (System() + "/out").c_str()), 0);
  const std::pair<std::string, std::string> cases[] = {
      {root + "/victim.txt", ""},                        // delete outside
      {System() + "/ok.so", root + "/victim.txt"},       // move over a file outside
      {System() + "/../../../victim.txt", ""},           // climbing out
      {System() + "/out/victim.txt", ""},                // through a symbolic link
  };
  for (const auto& [source, destination] : cases) {
    EXPECT_FALSE(boot::MoveFileEx(source, destination, kDelayedReplace)) << source;
    EXPECT_EQ(plat::err::GetLastError(), ERROR_ACCESS_DENIED) << source;
  }
  // Refusal happens before anything is written, so none of the refused cases creates the queue
  // value.
  EXPECT_FALSE(HasPendingValue());
  unlink((System() + "/out").c_str());
}

TEST_F(BootTest, WininitLinesRunFirstAndOutsidePathsAreSkippedWhenApplied) {
  std::string root = plat::env::SandboxRoot();
  std::string temp = plat::env::RootPath(plat::env::Root::Temp);
  Write(root + "/victim.txt", "not ours");
  Write(temp + "/rruninst.exe", "copy");
  Write(System() + "/a.so", "old");
  Write(System() + "/vqi3.TMP", "from wininit");
  // NUL= deletes the file on the right, the second line replaces a.so, and the third targets a
  // file outside the allowed folders. The [Other] line is not in the rename section and is
  // ignored, which is why a.so survives.
  Write(plat::fs::WindowsDirectory() + "/WININIT.INI",
        "[Rename]\r\nNUL=" + temp + "/rruninst.exe\r\n" + System() + "/a.so=" + System() +
            "/vqi3.TMP\r\nNUL=" + root + "/victim.txt\r\n[Other]\r\nNUL=" + System() + "/a.so\r\n");
  boot::PendingResult result = boot::RunPendingOperations();
  // Two applied (the temp delete and the rename) and one refused (the outside delete); the ignored
  // section counts in neither.
  EXPECT_EQ(result.applied, 2);
  EXPECT_EQ(result.refused, 1);
  EXPECT_FALSE(plat::fs::Exists(temp + "/rruninst.exe"));
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/a.so"), "from wininit");
  EXPECT_TRUE(plat::fs::Exists(root + "/victim.txt"));
  // The run renames WININIT.INI to WININIT.BAK, which TearDown deletes.
  EXPECT_FALSE(plat::fs::Exists(plat::fs::WindowsDirectory() + "/WININIT.INI"));
  EXPECT_TRUE(plat::fs::Exists(plat::fs::WindowsDirectory() + "/WININIT.BAK"));
}

TEST_F(BootTest, ARestartRequestAppliesTheOperationsAndLeavesANote) {
  Write(System() + "/b.so", "old");
  Write(System() + "/vqi4.TMP", "new");
  ASSERT_TRUE(boot::MoveFileEx(System() + "/vqi4.TMP", System() + "/b.so", kDelayedReplace));
  boot::PendingResult result;
  // RequestRestart runs the pending operations itself and reports them through the result pointer.
  ASSERT_TRUE(boot::RequestRestart(&result));
  EXPECT_EQ(result.applied, 1);
  EXPECT_EQ(ScratchDir::ReadFile(System() + "/b.so"), "new");
  EXPECT_FALSE(ScratchDir::ReadFile(plat::env::RootPath(plat::env::Root::State) + "/restart-requested")
                   .empty());
}

}  // namespace

/*
 * Checks the readiness channel between CreateProcess and the child it starts. WaitUntilReady
 * reports Signalled once the child calls SignalReady, ChannelClosed when the child ends without
 * signalling, and Failed on an empty Process. Each child is this test program, reached through a
 * link named autorun-child and told its role with "--child". The channel must survive an exec into
 * another program, and a moved Process keeps the child.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "proc_test_support.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/proc.h"

namespace {

using plat::proc::CreateProcess;
using plat::proc::Process;
using plat::proc::ReadyResult;
using talvek_test::SelfPath;
using talvek_test::WriteWholeFile;

// Each test gets a fresh root with a medium folder holding the link, so "autorun-child" resolves
// inside folder_.
class Ready : public talvek_test::FreshRoot {
 protected:
  void SetUp() override {
    FreshRoot::SetUp();
    folder_ = Folder("medium");
    ASSERT_EQ(symlink(SelfPath().c_str(), (folder_ + "/autorun-child").c_str()), 0);
  }

  void Start(const std::string& arguments, Process& process) {
    ASSERT_EQ(CreateProcess("autorun-child " + arguments, folder_, process), ERROR_SUCCESS)
        << plat::err::LastErrorText();
  }

  std::string folder_;
};

TEST_F(Ready, ASignallingChildIsReadyWhileItStillRuns) {
  Process process;
  // The relative release path is read in the child's working folder, folder_, which is where the
  // test later writes the file.
  Start("--child ready-then-wait release", process);
  EXPECT_EQ(process.WaitUntilReady(), ReadyResult::Signalled);
  // It waits for the release file, so it cannot have ended yet.
  EXPECT_FALSE(process.HasExited());
  EXPECT_EQ(process.ExitCode(), STILL_ACTIVE);
  EXPECT_GE(process.ExitDescriptor(), 0);
  WriteWholeFile(folder_ + "/release", "");
  // 7 is what the ready-then-wait role returns once the release file appears.
  EXPECT_EQ(process.WaitForExit(), 7u);
  EXPECT_TRUE(process.HasExited());
  // Asking again gives the same answer.
  EXPECT_EQ(process.WaitUntilReady(), ReadyResult::Signalled);
}

TEST_F(Ready, AChildThatNeverSignalsCountsAsReadyWhenItEnds) {
  Process process;
  Start("--child exit 9", process);
  // The exit closes the channel, so the wait returns instead of blocking even though no signal
  // came.
  EXPECT_EQ(process.WaitUntilReady(), ReadyResult::ChannelClosed);
  EXPECT_EQ(process.WaitForExit(), 9u);
}

TEST_F(Ready, TheChannelPassesThroughExecToTheReplacement) {
  Process process;
  // The first child execs autorun-child under the quoted command line. Only the replacement
  // signals, so Signalled proves the replacement inherited the channel.
  Start("--child exec autorun-child \"rruninst --child ready-then-wait release\" " + folder_,
        process);
  EXPECT_EQ(process.WaitUntilReady(), ReadyResult::Signalled);
  EXPECT_FALSE(process.HasExited());
  WriteWholeFile(folder_ + "/release", "");
  EXPECT_EQ(process.WaitForExit(), 7u);
}

TEST_F(Ready, WithoutAStarterSignallingDoesNothing) {
  // This test program was not started by CreateProcess: no channel, no effect, no failure.
  unsetenv(plat::proc::kReadyVariable);
  // Called twice to show that a repeat is harmless too.
  plat::proc::SignalReady();
  plat::proc::SignalReady();
  EXPECT_EQ(getenv(plat::proc::kReadyVariable), nullptr);
}

TEST(ProcessObject, AnEmptyProcessAnswersWithoutBlocking) {
  Process process;
  EXPECT_FALSE(process.Valid());
  EXPECT_EQ(process.WaitUntilReady(), ReadyResult::Failed);
  EXPECT_FALSE(process.HasExited());
  EXPECT_EQ(process.WaitForExit(), ALL_BITS);
}

TEST_F(Ready, AMovedProcessKeepsTheChild) {
  Process first;
  Start("--child exit 12", first);
  Process second(std::move(first));
  EXPECT_FALSE(first.Valid());
  EXPECT_TRUE(second.Valid());
  EXPECT_EQ(second.WaitForExit(), 12u);
}

}  // namespace

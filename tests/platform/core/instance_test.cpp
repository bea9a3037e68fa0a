/*
 * Exercises the named single-instance lock: a Lock can hold a name only once, across processes and
 * inside one process, and the holder gets a notification descriptor that becomes readable when
 * NotifyRunningInstance is called for that name; TakeNotification then yields each message once.
 * Cross-process cases start this same test program again with TALVEK_INSTANCE_CHILD set to
 * "mode:name". That copy runs only InstanceChild.Run and answers through one of the exit codes
 * below. Further cases check name and message validation, a runtime root too deep for a socket
 * path, and fixed keys from KeyFor.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fs_scratch.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/instance.h"
#include "talvek/plat/sys.h"

// Passed to posix_spawn so the child inherits this process's environment, including the
// TALVEK_INSTANCE_CHILD value set just before the spawn.
extern char** environ;

namespace {

using fs_test::ScopedEnv;
namespace instance = plat::instance;
using instance::Outcome;

// The second process is this test program started again with TALVEK_INSTANCE_CHILD set; it
// runs InstanceChild.Run only and reports through its exit code.
constexpr int kNotified = 10, kNotifyFailed = 11, kHeld = 20, kUnexpected = 30;

// Returns the child's exit code, or -1 when the spawn or the wait fails or the child did not exit
// normally (for example, when a signal killed it). The gtest filter keeps the child from running
// any other test.
int RunSecondProcess(const std::string& mode, const std::string& name) {
  ScopedEnv child("TALVEK_INSTANCE_CHILD", (mode + ":" + name).c_str());
  std::string program = plat::sys::ExecutablePath();
  std::string filter = "--gtest_filter=InstanceChild.Run";
  char* argv[] = {program.data(), filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A zero timeout makes this a check, not a wait: it is true only when a notification is already
// queued.
bool NotificationWaiting(const instance::Lock& lock) {
  pollfd entry{lock.NotificationDescriptor(), POLLIN, 0};
  return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

TEST(InstanceChild, Run) {
  const char* childRequest = std::getenv("TALVEK_INSTANCE_CHILD");
  if (childRequest == nullptr) GTEST_SKIP() << "runs only as the second process of the instance tests";
  std::string text = childRequest;
  // Without a colon, find gives npos, and npos + 1 wraps to 0, so both mode and name become the
  // whole text.
  std::string mode = text.substr(0, text.find(':'));
  std::string name = text.substr(text.find(':') + 1);
  instance::Lock lock;
  Outcome outcome = lock.TryAcquire(name);
  // _exit ends the child with the chosen code at once, so gtest's own result never becomes the
  // exit status.
  if (mode == "notify" && outcome == Outcome::AlreadyRunning)
    _exit(instance::NotifyRunningInstance(name, "RAISE from child") ? kNotified : kNotifyFailed);
  if (mode == "hold" && outcome == Outcome::Acquired) _exit(kHeld);  // the kernel drops the lock
  _exit(kUnexpected);
}

TEST(Instance, ASecondProcessTellsTheFirst) {
  instance::Lock lock;
  ASSERT_EQ(lock.TryAcquire("halvard"), Outcome::Acquired);
  ASSERT_GE(lock.NotificationDescriptor(), 0);
  // Nothing is queued before the child runs, so the readable state seen after it can only come
  // from the child's message.
  EXPECT_FALSE(NotificationWaiting(lock));
  EXPECT_EQ(RunSecondProcess("notify", "halvard"), kNotified);
  ASSERT_TRUE(NotificationWaiting(lock));
  std::string message;
  ASSERT_TRUE(lock.TakeNotification(message));
  EXPECT_EQ(message, "RAISE from child");
  // Messages are taken once: after the single notification the queue is empty.
  EXPECT_FALSE(lock.TakeNotification(message));
}

TEST(Instance, TheLockDiesWithItsHolder) {
  EXPECT_EQ(RunSecondProcess("hold", "autorun"), kHeld);
  // The holder is gone without cleaning up; its socket file is stale and nobody answers.
  EXPECT_FALSE(instance::NotifyRunningInstance("autorun"));
  instance::Lock lock;
  EXPECT_EQ(lock.TryAcquire("autorun"), Outcome::Acquired);
  // With no message given, the default kRaiseMessage is what arrives.
  EXPECT_TRUE(instance::NotifyRunningInstance("autorun"));
  std::string message;
  ASSERT_TRUE(lock.TakeNotification(message));
  EXPECT_EQ(message, instance::kRaiseMessage);
}

TEST(Instance, OneHolderPerNameInsideOneProcessToo) {
  instance::Lock first, second, other;
  ASSERT_EQ(first.TryAcquire("play"), Outcome::Acquired);
  // A second Lock in the same process is refused as well; it sets ERROR_ALREADY_EXISTS and stays
  // unheld.
  EXPECT_EQ(second.TryAcquire("play"), Outcome::AlreadyRunning);
  EXPECT_EQ(plat::err::GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(other.TryAcquire("play-2"), Outcome::Acquired);  // names are independent
  first.Release();
  EXPECT_EQ(second.TryAcquire("play"), Outcome::Acquired);
  // Moving hands the hold to moved, so the name stays taken and first, released earlier, cannot
  // get it back.
  instance::Lock moved = std::move(second);
  EXPECT_TRUE(moved.Held());
  EXPECT_EQ(first.TryAcquire("play"), Outcome::AlreadyRunning);
}

TEST(Instance, BadNamesAndMessagesAreRefused) {
  instance::Lock lock;
  // Each bad name is refused before anything is acquired, so the same lock can still take "big"
  // afterwards.
  for (const char* name : {"", "..", "../escape", "a/b", "white space"}) {
    EXPECT_EQ(lock.TryAcquire(name), Outcome::Failed) << name;
    EXPECT_EQ(plat::err::GetLastError(), ERROR_INVALID_PARAMETER) << name;
  }
  ASSERT_EQ(lock.TryAcquire("big"), Outcome::Acquired);
  // kMaxMessage is an inclusive limit: one byte more is refused with ERROR_INVALID_PARAMETER, and
  // exactly that many is delivered.
  EXPECT_FALSE(instance::NotifyRunningInstance("big", std::string(instance::kMaxMessage + 1, 'x')));
  EXPECT_EQ(plat::err::GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(instance::NotifyRunningInstance("big", std::string(instance::kMaxMessage, 'x')));
}

TEST(Instance, WorksUnderARuntimeFolderTooLongForASocketName) {
  const std::string deep = plat::env::SandboxRoot() + "/" + std::string(120, 'd');
  {
    ScopedEnv root("TALVEK_ROOT", deep.c_str());
    plat::env::Reload();
    // Guards the premise of the test: a Unix socket path must fit the 108-byte sun_path of Linux's
    // sockaddr_un, so the runtime folder has to be longer than that for this case to mean
    // anything.
    ASSERT_GT(plat::env::RootPath(plat::env::Root::Runtime).size(), 108u);
    instance::Lock lock;
    ASSERT_EQ(lock.TryAcquire("deep"), Outcome::Acquired);
    ASSERT_GE(lock.NotificationDescriptor(), 0);
    EXPECT_TRUE(instance::NotifyRunningInstance("deep", "hello"));
    std::string message;
    ASSERT_TRUE(lock.TakeNotification(message));
    EXPECT_EQ(message, "hello");
  }
  // Reload runs again after the block so that later code reads the settings without the deep root.
  plat::env::Reload();
}

TEST(Instance, KeyIsTheCrcOfClassAndTitle) {
  // The expected keys are fixed, so any change to how KeyFor derives its eight hex digits from
  // class and title fails here.
  EXPECT_EQ(instance::KeyFor("StormReach", "StormReach"), "e2230863");
  EXPECT_EQ(instance::KeyFor("AutorunClass", "Storm Reach"), "3839ccfc");
}

}  // namespace

// A started program from the starter's side: the ready wait, the exit wait and the exit code.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "talvek/plat/proc.h"

namespace plat::proc {
namespace {

// Without an exit descriptor (kernels before 5.3) the wait looks at the child this often.
constexpr int kExitPollMs = 50;

// Resets to -1, so a second call never closes a descriptor number that has been reused.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

Process::~Process() { CloseDescriptors(); }

Process::Process(Process&& other) noexcept { *this = std::move(other); }

// Closes this object's descriptors before taking the other's, and leaves the source with pid -1
// and no descriptors.
Process& Process::operator=(Process&& other) noexcept {
  if (this == &other) return *this;
  CloseDescriptors();
  pid_ = std::exchange(other.pid_, -1);
  readyFd_ = std::exchange(other.readyFd_, -1);
  exitFd_ = std::exchange(other.exitFd_, -1);
  exited_ = std::exchange(other.exited_, false);
  exitCode_ = std::exchange(other.exitCode_, STILL_ACTIVE);
  ready_ = std::exchange(other.ready_, ReadyResult::Failed);
  readyKnown_ = std::exchange(other.readyKnown_, false);
  return *this;
}

void Process::CloseDescriptors() {
  CloseIfOpen(readyFd_);
  CloseIfOpen(exitFd_);
}

ReadyResult Process::WaitUntilReady() {
  // Once a wait has finished, the ready descriptor is closed, so later calls return the remembered
  // result.
  if (!Valid() || readyFd_ < 0) return readyKnown_ ? ready_ : ReadyResult::Failed;
  while (true) {
    pollfd watched[2] = {{readyFd_, POLLIN, 0}, {exitFd_, POLLIN, 0}};
    nfds_t count = exitFd_ >= 0 ? 2 : 1;
    // With an exit descriptor the poll blocks until either side changes. Without one it wakes
    // every kExitPollMs to check whether the child has ended.
    int events = poll(watched, count, exitFd_ >= 0 ? -1 : kExitPollMs);
    // A poll failure other than an interruption ends the wait and leaves ready_ as it was.
    if (events < 0 && errno != EINTR) break;
    if (events > 0 && watched[0].revents) {
      char signal = 0;
      ssize_t got = read(readyFd_, &signal, 1);
      if (got < 0 && errno == EINTR) continue;
      // One byte means the child signalled; end of file or a read error means the channel closed
      // without a signal.
      ready_ = got == 1 ? ReadyResult::Signalled : ReadyResult::ChannelClosed;
      break;
    }
    // The child ending before any byte arrives counts as a closed channel.
    if ((count == 2 && watched[1].revents) || (count == 1 && HasExited())) {
      ready_ = ReadyResult::ChannelClosed;
      break;
    }
  }
  readyKnown_ = true;
  CloseIfOpen(readyFd_);
  return ready_;
}

void Process::Collect(int status) {
  exited_ = true;
  // A normal exit yields its status, and a death by signal yields 128 plus the signal number, e.g.
  // 137 for signal 9.
  if (WIFEXITED(status)) exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
  else if (WIFSIGNALED(status)) exitCode_ = 128u + static_cast<DWORD>(WTERMSIG(status));
}

bool Process::Reap(bool block) {
  if (exited_) return true;
  if (!Valid()) return false;
  while (true) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    pid_t result = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (result == pid_) {
      Collect(status);
      return true;
    }
    if (result == 0) return false;
    if (errno == EINTR) continue;
    // Someone else collected the child (a SIGCHLD handler of a toolkit): it has ended, and
    // its exit code is lost.
    exited_ = true;
    // ALL_BITS stands for the lost exit code.
    exitCode_ = ALL_BITS;
    return true;
  }
}

bool Process::HasExited() { return Reap(false); }

DWORD Process::WaitForExit() {
  if (!Valid()) return ALL_BITS;
  // Blocks until the child is reaped; the exit descriptor is no longer needed after that.
  Reap(true);
  CloseIfOpen(exitFd_);
  return exitCode_;
}

void ExitProcess(UINT exitCode) {
  // Flushes all open output streams before exiting.
  std::fflush(nullptr);
  std::exit(static_cast<int>(exitCode));
}

}  // namespace plat::proc

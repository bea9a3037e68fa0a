/*
 * Lets one process per name hold a lock and receive short messages from later copies. TryAcquire
 * takes an exclusive flock on <runtime>/instance-<name>.lock, then binds a datagram socket at the
 * matching .sock path. A copy that finds the lock taken gets AlreadyRunning and can call
 * NotifyRunningInstance, which sends one datagram there; the holder reads them with
 * TakeNotification. Release removes the socket file before dropping the lock.
 */
#include "talvek/plat/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fs_internal.h"
#include "talvek/plat/env.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/sys.h"

namespace plat::instance {
namespace {

// A holder takes the lock first and binds its socket right after; a second copy that comes in
// between retries this often, 10 ms apart, before it gives up.
constexpr int kConnectAttempts = 50;

// Accepts 1 to 64 letters, digits, '.', '_' or '-' other than "." and "..", so the name is one
// path component.
bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (char ch : name) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
              ch == '.' || ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

std::string BasePath(std::string_view name) {
  return env::RootPath(env::Root::Runtime) + "/instance-" + std::string(name);
}

// A socket address for a path. Paths longer than sun_path are reached through the folder's
// descriptor (/proc/self/fd/<n>/<name>), which the object keeps open while it lives.
class SocketAddress {
 public:
  explicit SocketAddress(const std::string& path) {
    std::string usable = path;
    // A path that, with its closing zero, does not fit sun_path is reached through an O_PATH
    // descriptor of its folder; if that form does not fit either, the address stays invalid.
    if (usable.size() >= sizeof address_.sun_path) {
      folderFd_ = open(fs::detail::ParentOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (folderFd_ < 0) return;
      usable = "/proc/self/fd/" + std::to_string(folderFd_) + "/" + fs::detail::LeafOf(path);
      if (usable.size() >= sizeof address_.sun_path) return;
    }
    address_.sun_family = AF_UNIX;
    std::memcpy(address_.sun_path, usable.c_str(), usable.size() + 1);
    valid_ = true;
  }
  ~SocketAddress() {
    if (folderFd_ >= 0) close(folderFd_);
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool Valid() const { return valid_; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Size() const { return sizeof address_; }

 private:
  sockaddr_un address_{};
  int folderFd_ = -1;
  bool valid_ = false;
};

// The holder's listening socket; -1 when it cannot be set up.
int Listen(const std::string& path) {
  // Runs only after the flock is taken; the old file must go because bind fails with EADDRINUSE
  // when the path exists.
  unlink(path.c_str());  // left by a holder that died; we own the name now
  SocketAddress address(path);
  if (!address.Valid()) return -1;
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, address.Get(), address.Size()) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void PauseBriefly() {
  // 10 ms; with kConnectAttempts a sender waits about half a second in all.
  timespec pause{0, 10 * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

}  // namespace

// CRC-32 of class, newline and title as eight lower-case hex digits; the newline keeps "ab"+"c"
// apart from "a"+"bc".
std::string KeyFor(std::string_view className, std::string_view title) {
  std::string text = std::string(className) + "\n" + std::string(title);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc));
  return hex;
}

Lock::~Lock() { Release(); }

Lock::Lock(Lock&& other) noexcept { *this = std::move(other); }

Lock& Lock::operator=(Lock&& other) noexcept {
  if (this != &other) {
    Release();
    lockFd_ = other.lockFd_;
    socketFd_ = other.socketFd_;
    socketPath_ = std::move(other.socketPath_);
    // The source is left with -1 descriptors and no path, so its destructor releases nothing.
    other.lockFd_ = -1;
    other.socketFd_ = -1;
    other.socketPath_.clear();
  }
  return *this;
}

Outcome Lock::TryAcquire(std::string_view name) {
  Release();
  if (!ValidName(name)) {
    err::SetLastError(ERROR_INVALID_PARAMETER);
    return Outcome::Failed;
  }
  const std::string base = BasePath(name);
  const std::string lockPath = base + ".lock";
  if (!fs::detail::CheckWrite(lockPath)) return Outcome::Failed;
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    fs::detail::FailErrno(errno, lockPath);
    return Outcome::Failed;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, which means AlreadyRunning; any other
  // flock error is Failed.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool taken = errno == EWOULDBLOCK;
    err::SetFromErrno(errno);
    close(fd);
    if (!taken) return Outcome::Failed;
    err::SetLastError(ERROR_ALREADY_EXISTS);
    return Outcome::AlreadyRunning;
  }
  lockFd_ = fd;
  socketPath_ = base + ".sock";
  socketFd_ = Listen(socketPath_);
  // A missing socket does not undo the lock: the process still owns the name, but TakeNotification
  // returns false.
  if (socketFd_ < 0)
    sys::DebugOutput(("single instance: cannot listen on " + socketPath_ + "\n").c_str());
  err::SetLastError(ERROR_SUCCESS);
  return Outcome::Acquired;
}

bool Lock::TakeNotification(std::string& message) {
  if (socketFd_ < 0) return false;
  char buffer[kMaxMessage + 1];
  for (;;) {
    // MSG_TRUNC makes recv report a datagram's full length, so one longer than kMaxMessage is
    // recognised and skipped; an empty queue returns false.
    ssize_t got = recv(socketFd_, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (static_cast<size_t>(got) > kMaxMessage) continue;  // not one of ours; dropped
    message.assign(buffer, static_cast<size_t>(got));
    return true;
  }
}

void Lock::Release() {
  if (socketFd_ >= 0) {
    close(socketFd_);
    unlink(socketPath_.c_str());  // still ours: the lock is held until the next line
  }
  // Closing this descriptor drops the flock, so it comes last.
  if (lockFd_ >= 0) close(lockFd_);
  socketFd_ = -1;
  lockFd_ = -1;
  socketPath_.clear();
}

bool NotifyRunningInstance(std::string_view name, std::string_view message) {
  if (!ValidName(name) || message.size() > kMaxMessage) {
    err::SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  SocketAddress address(BasePath(name) + ".sock");
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (!address.Valid() || fd < 0) {
    if (fd >= 0) close(fd);
    err::SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  int error = 0;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (sendto(fd, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL, address.Get(),
               address.Size()) >= 0) {
      close(fd);
      err::SetLastError(ERROR_SUCCESS);
      return true;
    }
    error = errno;
    // ENOENT and ECONNREFUSED mean the holder has the lock but no bound socket yet, so they are
    // retried; any other error, such as EAGAIN from a full queue, ends the loop at once.
    if (error != ENOENT && error != ECONNREFUSED && error != EINTR) break;
    PauseBriefly();
  }
  close(fd);
  err::SetFromErrno(error);
  return false;
}

}  // namespace plat::instance

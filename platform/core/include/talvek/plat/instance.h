#pragma once
// One running copy per program: a named lock in the runtime folder, and a way for a second copy
// to tell the first one something (typically "raise your window") before it exits.
//
// The lock is flock(LOCK_EX) on "<runtime>/instance-<name>.lock", held for the life of the
// holder; the kernel drops it on any exit, so a stale lock cannot happen. Beside it the holder
// listens on the datagram socket "<runtime>/instance-<name>.sock". Nothing here uses threads:
// the holder polls NotificationDescriptor() (readable when a message waits) in its own loop
// and takes the messages with TakeNotification.
#include <string>
#include <string_view>

#include "talvek/plat/api.h"

namespace plat::instance {

// The message a second start sends by default.
inline constexpr std::string_view kRaiseMessage = "RAISE";
// The longest message NotifyRunningInstance sends.
constexpr size_t kMaxMessage = 1024;

// The usual name of a program's lock: the CRC-32 of "<class>\n<title>" as eight hex digits.
TALVEK_API std::string KeyFor(std::string_view className, std::string_view title);

enum class Outcome {
  Acquired,        // this process is the one running copy now
  AlreadyRunning,  // another process holds the lock
  Failed,          // the lock could not be taken (last error set)
};

class TALVEK_API Lock {
 public:
  Lock() = default;
  ~Lock();
  Lock(Lock&& other) noexcept;
  Lock& operator=(Lock&& other) noexcept;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  // Names are letters, digits, '.', '_' and '-' (anything else fails with 87). Trying again
  // while holding releases the old lock first.
  Outcome TryAcquire(std::string_view name);
  bool Held() const { return lockFd_ >= 0; }
  // Readable (poll POLLIN) when a notification waits; -1 when not held or when the socket could
  // not be set up (the lock still holds then; a second copy simply cannot reach us).
  int NotificationDescriptor() const { return socketFd_; }
  // Takes one waiting notification without blocking; false when none waits.
  bool TakeNotification(std::string& message);
  // Stops listening and gives the lock up.
  void Release();

 private:
  int lockFd_ = -1;
  int socketFd_ = -1;
  std::string socketPath_;
};

// Sends `message` to the holder of the named lock. False (last error set) when nobody holds it
// or it does not listen.
TALVEK_API bool NotifyRunningInstance(std::string_view name,
                                      std::string_view message = kRaiseMessage);

}  // namespace plat::instance

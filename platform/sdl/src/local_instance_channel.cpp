// The lock-and-socket channel between copies of a program on one machine. The kernel drops the
// lock when its holder dies, so a crashed first copy never blocks the next start.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "talvek/plat/env.h"
#include "talvek/sdl/single_instance.h"

namespace plat::sdl {
namespace {

uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

class LocalInstanceChannel : public InstanceChannel {
 public:
  explicit LocalInstanceChannel(const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "instance-%08x", Crc32(key));
    std::string base = env::RootPath(env::Root::Runtime) + "/" + name;
    lockPath_ = base + ".lock";
    socketPath_ = base + ".sock";
  }

  ~LocalInstanceChannel() override {
    if (listener_ >= 0) {
      close(listener_);
      unlink(socketPath_.c_str());
    }
    if (lock_ >= 0) close(lock_);
  }

  bool Claim() override {
    lock_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) return true;  // no lock folder: never keep the game from starting
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) return false;
    Listen();
    return true;
  }

  bool SignalFirst() override {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address = Address();
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                write(fd, "RAISE\n", 6) == 6;
    close(fd);
    return sent;
  }

  bool TakeRaiseRequest() override {
    if (listener_ < 0) return false;
    bool any = false;
    // A connection is the request; what it carries does not matter.
    for (int fd; (fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
      any = true;
      close(fd);
    }
    return any;
  }

 private:
  sockaddr_un Address() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath_.c_str(), sizeof address.sun_path - 1);
    return address;
  }

  void Listen() {
    unlink(socketPath_.c_str());  // left by a copy that died; we hold the lock now
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    sockaddr_un address = Address();
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0) {
      close(listener_);
      listener_ = -1;
    }
  }

  std::string lockPath_;
  std::string socketPath_;
  int lock_ = -1;
  int listener_ = -1;
};

}  // namespace

std::unique_ptr<InstanceChannel> MakeLocalInstanceChannel(const std::string& className,
                                                          const std::string& title) {
  return std::make_unique<LocalInstanceChannel>(className + "\n" + title);
}

}  // namespace plat::sdl

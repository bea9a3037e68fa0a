// The channel between copies of the game: the platform core's single-instance lock, whose
// holder is told "RAISE" by a second start.
#include <string>

#include "talvek/plat/instance.h"
#include "talvek/sdl/single_instance.h"

namespace plat::sdl {
namespace {

class LockChannel : public InstanceChannel {
 public:
  explicit LockChannel(std::string key) : key_(std::move(key)) {}

  // A lock that cannot be taken at all never keeps the game from starting.
  bool Claim() override {
    return lock_.TryAcquire(key_) != plat::instance::Outcome::AlreadyRunning;
  }

  bool SignalFirst() override { return plat::instance::NotifyRunningInstance(key_); }

  bool TakeRaiseRequest() override {
    bool any = false;
    std::string message;
    while (lock_.TakeNotification(message)) any = any || message == plat::instance::kRaiseMessage;
    return any;
  }

 private:
  std::string key_;
  plat::instance::Lock lock_;
};

}  // namespace

std::unique_ptr<InstanceChannel> MakeLocalInstanceChannel(const std::string& className,
                                                          const std::string& title) {
  return std::make_unique<LockChannel>(plat::instance::KeyFor(className, title));
}

}  // namespace plat::sdl

#pragma once
// The arithmetic of the logic clock, apart from any real clock: ticks fall due at a fixed rate
// from a start instant; when the caller falls far behind (a stall, a dialog, a slow machine) no
// more than a bounded number of ticks is still owed, so the game never races to catch up.
#include <cstdint>

namespace murrel {

class TickClock {
 public:
  static constexpr int kTicksPerSecond = 24;
  static constexpr int64_t kMaxOwedTicks = 5;

  void Start(int64_t nowNs);
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // True (and the tick counted) when a tick is due at `nowNs`.
  bool TakeDueTick(int64_t nowNs);
  // Forgets every tick owed so far: the clock goes on from `nowNs`.
  void Resynchronise(int64_t nowNs);
  int64_t TicksGiven() const { return given_; }

 private:
  int64_t TicksElapsed(int64_t nowNs) const;

  bool running_ = false;
  int64_t startNs_ = 0;
  int64_t given_ = 0;    // ticks handed out since the start
  int64_t skipped_ = 0;  // ticks dropped by the catch-up bound
};

}  // namespace murrel

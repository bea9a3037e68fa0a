/*
 * Converts elapsed nanoseconds into logic ticks and hands them out one per TakeDueTick call,
 * capping how many can be owed after a stall.
 */
#include "murrel/tick_clock.h"

namespace murrel {

void TickClock::Start(int64_t nowNs) {
  running_ = true;
  startNs_ = nowNs;
  given_ = 0;
  skipped_ = 0;
}

int64_t TickClock::TicksElapsed(int64_t nowNs) const {
  if (nowNs <= startNs_) return 0;
  return (nowNs - startNs_) * kTicksPerSecond / 1'000'000'000;
}

bool TickClock::TakeDueTick(int64_t nowNs) {
  if (!running_) return false;
  int64_t owed = TicksElapsed(nowNs) - skipped_ - given_;
  if (owed <= 0) return false;
  // Ticks owed beyond kMaxOwedTicks are counted as skipped, so a long stall is not replayed in
  // full.
  if (owed > kMaxOwedTicks) skipped_ += owed - kMaxOwedTicks;
  ++given_;
  return true;
}

void TickClock::Resynchronise(int64_t nowNs) {
  if (!running_) return;
  // Marks everything elapsed so far as given or skipped, so the next tick is due only once a
  // further tick has passed.
  skipped_ = TicksElapsed(nowNs) - given_;
}

}  // namespace murrel

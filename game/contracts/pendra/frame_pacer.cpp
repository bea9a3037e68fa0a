/*
 * Spaces presents a fixed interval apart, restarting the schedule whenever a present arrives late.
 */
#include "pendra/frame_pacer.h"

namespace pendra {

double FramePacer::WaitAfter(double nowMs, double intervalMs) {
  if (due_ < 0.0 || nowMs >= due_) {
    due_ = nowMs + intervalMs;
    return 0.0;
  }
  double wait = due_ - nowMs;
  due_ += intervalMs;
  return wait;
}

double RefreshIntervalMs(int hertz) { return 1000.0 / (hertz > 0 ? hertz : 60); }

}  // namespace pendra

/*
 * Tracks the dark and fade-in states, plus a separate dissolve start, as times, and answers
 * queries from them. The query methods also move the state on. They must therefore be called as
 * time passes, or a fade-in never starts or ends.
 */
#include "pendra/transitions.h"

namespace pendra {

void Transitions::Darkened(double nowMs) {
  state_ = State::Dark;
  since_ = nowMs;
}

void Transitions::StartFadeIn(double nowMs) {
  state_ = State::FadingIn;
  since_ = nowMs;
}

void Transitions::StartDissolve(double nowMs) {
  // A dissolve out of darkness is a fade-in: there is no earlier picture to dissolve from.
  if (state_ == State::Dark) {
    StartFadeIn(nowMs);
    return;
  }
  dissolveStart_ = nowMs;
}

double Transitions::Brightness(double nowMs) {
  if (state_ == State::Dark) {
    // For example, if the display went dark at 1000 ms, this returns 0 until 1600 ms, where the
    // fade-in starts at progress 0.
    if (nowMs - since_ < kLongestDarkMs) return 0.0;
    StartFadeIn(nowMs);
  }
  if (state_ == State::FadingIn) {
    double progress = (nowMs - since_) / kFadeInMs;
    if (progress < 1.0) return progress < 0.0 ? 0.0 : progress;
    state_ = State::Normal;
  }
  return 1.0;
}

double Transitions::DissolveProgress(double nowMs) {
  if (dissolveStart_ < 0.0) return -1.0;
  double progress = (nowMs - dissolveStart_) / kDissolveMs;
  if (progress >= 1.0) {
    dissolveStart_ = -1.0;
    return -1.0;
  }
  return progress < 0.0 ? 0.0 : progress;
}

}  // namespace pendra

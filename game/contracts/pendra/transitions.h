#pragma once
// The screen transitions of the release codes, as functions of time: a fade to black (code 1)
// after which the display stays dark until a fade-in (code 2) or a dissolve (code 3) begins,
// or until it has been dark long enough that it fades in on its own; and a dissolve from the
// previous frame to the new one.
namespace pendra {

class Transitions {
 public:
  static constexpr double kFadeOutMs = 250.0;
  static constexpr double kFadeInMs = 250.0;
  static constexpr double kDissolveMs = 200.0;
  static constexpr double kLongestDarkMs = 600.0;

  void Reset() { *this = Transitions{}; }
  // The synchronous fade-out has ended at `nowMs`: the display is dark.
  void Darkened(double nowMs);
  void StartFadeIn(double nowMs);
  void StartDissolve(double nowMs);

  // Brightness of the picture, 0 (black) to 1.
  double Brightness(double nowMs);
  // How far the running dissolve is, 0..1; negative when none runs.
  double DissolveProgress(double nowMs);

 private:
  enum class State { Normal, Dark, FadingIn };
  State state_ = State::Normal;
  double since_ = 0.0;
  double dissolveStart_ = -1.0;
};

}  // namespace pendra

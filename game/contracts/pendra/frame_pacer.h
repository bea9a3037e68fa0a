#pragma once
// Holds a synchronised display to the monitor's rate when presenting does not wait for the
// refresh by itself (a virtual X server, a driver that ignores the request). Everything the
// menus animate per drawn frame then runs at the speed it was made for, and the game does not
// spin a processor core drawing frames nobody sees.
namespace pendra {

class FramePacer {
 public:
  // After a present at `nowMs`: how long to wait so that presents are at least `intervalMs`
  // apart. A present that came late starts the count afresh instead of hurrying the next ones.
  double WaitAfter(double nowMs, double intervalMs);

 private:
  double due_ = -1.0;  // when the next present may happen
};

// The refresh interval of a display running at `hertz` (60 Hz when the rate is unknown).
double RefreshIntervalMs(int hertz);

}  // namespace pendra

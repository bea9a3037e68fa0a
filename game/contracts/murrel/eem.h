#pragma once
// The logic clock: 24 ticks per second from the monotonic clock. read() answers nonzero once
// for every due tick and zero when the caller should draw a frame instead. At most a few ticks
// are ever owed, so after a stall the game resumes instead of racing.
//
// Step mode (set_step_mode, or TALVEK_EEM_STEP=1 in the environment) makes the clock
// deterministic for tests and timedemos: read() alternates tick, frame, tick, frame, ...
// Every tick also begins a new input tick: keys struck since the previous one become visible
// to Kbd::struck and the others.
class Eem {
 public:
  static void start();
  static void stop();
  static int read();
  // The control-settings dialog has closed: ticks owed for the time it was open are dropped.
  static void complete();

  static void set_step_mode(bool on);
  static bool step_mode();
  // Ticks handed out since the last start.
  static long ticks();
};

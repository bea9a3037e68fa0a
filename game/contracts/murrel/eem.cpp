/*
 * Drives the static Eem clock through one shared Clock. In normal mode, a murrel::TickClock fed
 * with nanosecond readings decides when a tick is due; in step mode, read() alternates tick and
 * frame by itself. start() must run first: it attaches input and resets the step state. Every tick
 * handed out begins an input tick.
 */
#include "murrel/eem.h"

#include "murrel/input_state.h"
#include "murrel/tick_clock.h"
#include "talvek/plat/env.h"
#include "talvek/plat/sys.h"

namespace {

struct Clock {
  murrel::TickClock clock;
  bool stepMode = plat::env::Variable("TALVEK_EEM_STEP") == "1";
  bool nextIsTick = true;
  long stepTicks = 0;
  bool stepRunning = false;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

int64_t Now() {
  // The factor is an integer quotient, so a 10 MHz counter gives 100 ns per count.
  return plat::sys::PerformanceCounter() * (1'000'000'000 / plat::sys::PerformanceFrequency());
}

int GiveTick() {
  murrel::Input().BeginTick();
  return 1;
}

}  // namespace

void Eem::start() {
  Clock& c = TheClock();
  murrel::Input().Attach();
  c.clock.Start(Now());
  c.stepRunning = true;
  c.stepTicks = 0;
  c.nextIsTick = true;
}

void Eem::stop() {
  Clock& c = TheClock();
  c.clock.Stop();
  c.stepRunning = false;
}

int Eem::read() {
  Clock& c = TheClock();
  if (c.stepMode) {
    // Step mode hands out nothing before start() or after stop().
    if (!c.stepRunning) return 0;
    bool tick = c.nextIsTick;
    c.nextIsTick = !c.nextIsTick;
    if (!tick) return 0;
    ++c.stepTicks;
    return GiveTick();
  }
  return c.clock.TakeDueTick(Now()) ? GiveTick() : 0;
}

void Eem::complete() { TheClock().clock.Resynchronise(Now()); }

void Eem::set_step_mode(bool on) { TheClock().stepMode = on; }
bool Eem::step_mode() { return TheClock().stepMode; }

long Eem::ticks() {
  const Clock& c = TheClock();
  return c.stepMode ? c.stepTicks : static_cast<long>(c.clock.TicksGiven());
}

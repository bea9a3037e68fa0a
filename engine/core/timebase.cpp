/*
 * Keeps the engine clock: a high-resolution counter shifted by an offset and divided by its
 * frequency. It also holds the tick functions that other code calls through vqeGetTickCount and
 * vqeiSysGetTickCount. Startup resets the state and reads the counter frequency. The first call to
 * vqeiSysGetTickResolution then measures the coarse and fine ticks, picks the finer one and
 * rebases the offset. After that, vqeGetTime and the high-resolution tick continue the fine tick's
 * millisecond scale. Later calls return the cached resolution.
 */
#include "timebase.h"

#include <cstdlib>
#include <string>

#include "talvek/core.h"
#include "talvek/plat/env.h"
#include "talvek/plat/sys.h"

namespace {

struct TimeBase {
  // 1000 is used when the counter reports no positive frequency.
  int64_t frequency = 1000;
  int64_t offset = 0;
  bool started = false;
  double resolution = 0.0;  // milliseconds, 0 until measured
};

TimeBase g_time;

DWORD CoarseTick() { return plat::sys::CoarseTickCount(); }
DWORD FineTick() { return plat::sys::FineTickCount(); }

// Milliseconds on the high-resolution counter, on the engine's time base.
DWORD HighResolutionTick() {
  // For example, counter plus offset of 5,000,000 at 10,000,000 Hz gives 500 ms.
  double ms = static_cast<double>(plat::sys::PerformanceCounter() + g_time.offset) /
              static_cast<double>(g_time.frequency) * 1000.0;
  return static_cast<DWORD>(static_cast<int64_t>(ms));
}

// The step of a tick: 100 changes waited for, averaged.
double MeasureResolution(vqeTickProc tick) {
  DWORD start = tick();
  DWORD last = start;
  for (int i = 0; i < 100; ++i) {
    DWORD now;
    do {
      now = tick();
    } while (now == last);
    last = now;
  }
  // Averages the step over 100 changes: a 1560 ms span gives 15.6 ms. Unsigned subtraction keeps
  // the span correct across a wrap.
  return static_cast<double>(last - start) * 0.01;
}

}  // namespace

extern "C" {
// Both pointers use the fine tick until calibration chooses.
vqeTickProc vqeGetTickCount = FineTick;
vqeTickProc vqeiSysGetTickCount = FineTick;
}

namespace talvek::timebase {

void Startup() {
  g_time = TimeBase{};
  g_time.frequency = plat::sys::PerformanceFrequency();
  if (g_time.frequency <= 0) g_time.frequency = 1000;
}

}  // namespace talvek::timebase

double vqeiSysGetTickResolution() {
  if (g_time.resolution > 0.0) return g_time.resolution;
  CoarseTick();
  FineTick();
  double coarse, fine;
  std::string forced = plat::env::Variable("TALVEK_TICK_RESOLUTION");
  // A positive TALVEK_TICK_RESOLUTION sets both resolutions without measuring, so the fine tick
  // wins the tie.
  if (!forced.empty() && std::strtod(forced.c_str(), nullptr) > 0.0) {
    coarse = fine = std::strtod(forced.c_str(), nullptr);
  } else {
    coarse = MeasureResolution(CoarseTick);
    fine = MeasureResolution(FineTick);
  }
  // On equal resolutions the multimedia (fine) timer wins.
  bool coarseWins = coarse < fine;
  vqeiSysGetTickCount = coarseWins ? CoarseTick : FineTick;
  vqeGetTickCount = vqeiSysGetTickCount;
  g_time.resolution = coarseWins ? coarse : fine;
  // If the chosen tick is coarser than 1 ms, only vqeGetTickCount moves to the counter-based tick.
  // vqeiSysGetTickCount keeps the chosen one.
  if (g_time.resolution > 1.0 && g_time.frequency > 0) vqeGetTickCount = HighResolutionTick;
  if (!g_time.started) {
    g_time.offset -= plat::sys::PerformanceCounter();
    g_time.started = true;
  }
  // Continue the multimedia timer's scale.
  g_time.offset = static_cast<int64_t>(static_cast<double>(g_time.frequency) *
                                       static_cast<double>(FineTick()) / 1000.0) -
                  plat::sys::PerformanceCounter();
  return g_time.resolution;
}

double vqeGetTime() {
  return static_cast<double>(plat::sys::PerformanceCounter() + g_time.offset) /
         static_cast<double>(g_time.frequency);
}

/*
 * Measures the media-library level and the processor speed once per process and caches each in a
 * function-local static. It also maps the level to a description. The speed is the time-stamp
 * counter's advance over a fixed busy loop, scaled by the elapsed high-resolution counter time.
 * The MMX flag is likewise read once and cached.
 */
#include "talvek/system.h"

#include "talvek/core.h"
#include "talvek/plat/sys.h"

namespace {

// The level is the one DirectX 5a stood for when the media libraries load, none otherwise.
DWORD MeasureMediaLevel() {
  // Only the levels 0 and 5 are ever produced, so only two of the descriptions can be reached.
  if (plat::sys::MediaLibrariesPresent()) return 5;
  plat::sys::DebugOutput("Couldn't LoadLibrary DDraw\r\n");
  return 0;
}

DWORD MeasureProcessorSpeed() {
  int64_t frequency = plat::sys::PerformanceFrequency();
  uint64_t stampStart = plat::sys::TimeStampCounter();
  int64_t counterStart = plat::sys::PerformanceCounter();
  [[maybe_unused]] volatile int sink = 0;
  for (int i = 0; i <= 1000000; ++i) sink = i;
  uint64_t stampEnd = plat::sys::TimeStampCounter();
  int64_t counterEnd = plat::sys::PerformanceCounter();
  if (stampStart == 0 || counterEnd <= counterStart) return 0;
  // 14 cycles are subtracted first. For example, 300,000,000 cycles over 3,000,000 counts at
  // 10,000,000 Hz gives 299,999,986 × 1e7 / 3e6 × 1e-6, which is about 999.99 and truncates to 999
  // MHz.
  double cycles = static_cast<double>(stampEnd - stampStart) - 14.0;
  double speed = cycles * static_cast<double>(frequency) /
                 static_cast<double>(counterEnd - counterStart) * 1e-6;
  return speed > 0 ? static_cast<DWORD>(speed) : 0;
}

}  // namespace

DWORD vqeGetDirectXVersion() {
  static const DWORD level = MeasureMediaLevel();
  return level;
}

const char* vqeGetDirectXVersionDesc() {
  static const char* const kDescriptions[] = {"not installed", "version 1", "version 2",
                                              "version 3",     "version 5 or higher",
                                              "version 5a or higher"};
  DWORD level = vqeGetDirectXVersion();
  // Any level above 5 falls back to "not installed".
  return kDescriptions[level <= 5 ? level : 0];
}

DWORD vqeGetProcessorSpeed() {
  static const DWORD speed = MeasureProcessorSpeed();
  return speed;
}

int vqeIsMMXPresent() {
  static const int present = plat::sys::HasMmx() ? 1 : 0;
  return present;
}

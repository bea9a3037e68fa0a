#pragma once
// System facts and clocks: debugger presence, debug output, the program's own file, the user,
// memory, and the tick and counter clocks.
#include <cstdint>
#include <string>
#include <vector>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

namespace plat::sys {

// Whether a debugger traces this process (TracerPid in /proc/self/status). TALVEK_DEBUGGER=0|1
// forces the answer.
TALVEK_API bool IsDebuggerPresent();
// A line for the debugger's output window: written to stderr when TALVEK_DEBUG_OUTPUT=stderr,
// otherwise dropped.
TALVEK_API void DebugOutput(const char* text);

// The running program's file (/proc/self/exe), and its file name without folder and extension.
TALVEK_API std::string ExecutablePath();
TALVEK_API std::string ProgramName();
// The logged-on user's name; empty when the system gives none.
TALVEK_API std::string UserName();
// Total physical memory, and the memory that can still be committed (free memory and free swap),
// in bytes.
TALVEK_API uint64_t PhysicalMemoryTotal();
TALVEK_API uint64_t VirtualMemoryAvailable();

// The high-resolution counter: monotonic nanoseconds, frequency 1,000,000,000.
TALVEK_API int64_t PerformanceCounter();
TALVEK_API int64_t PerformanceFrequency();
// The coarse millisecond tick (GetTickCount) and the fine one (timeGetTime), both wrapping at
// 32 bits.
TALVEK_API DWORD CoarseTickCount();
TALVEK_API DWORD FineTickCount();

// Wall-clock seconds since 1970; TALVEK_FAKE_NOW=<epoch> starts the clock at that instant and
// lets it advance with the monotonic clock.
TALVEK_API int64_t Now();
// The same instant as a FILETIME (100 ns since 1601).
TALVEK_API FILETIME NowAsFileTime();

// Processor cycles, read inline: cheap enough to time calls that take a few nanoseconds. On a
// processor without a time-stamp counter, the performance counter stands in.
inline uint64_t CycleCount() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_ia32_rdtsc();
#else
  return static_cast<uint64_t>(PerformanceCounter());
#endif
}

// The processor's time-stamp counter (0 where the processor has none) and its MMX flag.
TALVEK_API uint64_t TimeStampCounter();
TALVEK_API bool HasMmx();
// Whether the media libraries the game plays through (SDL2 and SDL2_mixer) can be loaded.
TALVEK_API bool MediaLibrariesPresent();
// Kernel name and version numbers, and the build text (the part after the numbers).
struct OsVersion {
  unsigned major = 0, minor = 0, build = 0;
  std::string detail;
};
TALVEK_API OsVersion GetOsVersion();
// The process's command line as the kernel keeps it, arguments separated by NUL.
TALVEK_API std::string RawArguments();

// Loaded modules (the program and its shared libraries): lowest mapped address and file.
struct Module {
  uintptr_t address;
  std::string path;
};
TALVEK_API bool ListModules(std::vector<Module>& modules);

// Ends the process at once with the exit code, without clean-up.
[[noreturn]] TALVEK_API void ImmediateExit(int code);

}  // namespace plat::sys

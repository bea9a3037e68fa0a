/*
 * Answers system queries from Linux sources: /proc files, sysinfo, uname, the monotonic clocks,
 * getpwuid_r and CPUID. Each function stands alone. DebugOutput and Now read their environment
 * variables once and keep them for the life of the process, while IsDebuggerPresent rereads its
 * override on every call.
 */
#include "talvek/plat/sys.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/utsname.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "talvek/plat/env.h"

namespace plat::sys {
namespace {

// A traced process has a nonzero TracerPid line in its status file; a missing file or line reads
// as not traced.
bool ReadTracerPid() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return false;
  char line[256];
  long tracer = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      tracer = std::strtol(line + 10, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return tracer != 0;
}

int64_t ClockNanoseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

bool IsDebuggerPresent() {
  // "0" and "1" force the answer; any other value, or none, falls through to the status check.
  std::string forced = env::Variable("TALVEK_DEBUGGER");
  if (forced == "0") return false;
  if (forced == "1") return true;
  return ReadTracerPid();
}

void DebugOutput(const char* text) {
  // Read once at the first call; unless the value is exactly "stderr", output is dropped.
  static const bool toStderr = env::Variable("TALVEK_DEBUG_OUTPUT") == "stderr";
  if (toStderr && text) std::fputs(text, stderr);
}

std::string ExecutablePath() {
  char path[4096];
  // One byte is kept back for the terminator, since readlink does not write one.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = '\0';
  return path;
}

std::string ProgramName() {
  std::string path = ExecutablePath();
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // Only the last extension is cut and a leading dot is kept: "tool.bin.x" gives "tool.bin", while
  // ".hidden" stays.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string UserName() {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return env::Variable("USER");
}

uint64_t PhysicalMemoryTotal() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

uint64_t VirtualMemoryAvailable() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // What can still be committed: free memory and free swap (a machine without swap still has room).
  return (static_cast<uint64_t>(info.freeram) + info.freeswap) * info.mem_unit;
}

int64_t PerformanceCounter() { return ClockNanoseconds(CLOCK_MONOTONIC); }
int64_t PerformanceFrequency() { return 1000000000LL; }

DWORD CoarseTickCount() {
  // Milliseconds truncated to 32 bits, so the value wraps about every 49.7 days.
  return static_cast<DWORD>(ClockNanoseconds(CLOCK_MONOTONIC_COARSE) / 1000000LL);
}

DWORD FineTickCount() { return static_cast<DWORD>(ClockNanoseconds(CLOCK_MONOTONIC) / 1000000LL); }

int64_t Now() {
  static const std::string fake = env::Variable("TALVEK_FAKE_NOW");
  if (fake.empty()) return static_cast<int64_t>(::time(nullptr));
  // With a faked time, the clock starts at the given seconds at the first call and then advances
  // with real monotonic time. For example, a value of 1000 read 5.9 s later gives 1005.
  static const int64_t start = ClockNanoseconds(CLOCK_MONOTONIC);
  int64_t elapsed = (ClockNanoseconds(CLOCK_MONOTONIC) - start) / 1000000000LL;
  return std::strtoll(fake.c_str(), nullptr, 10) + elapsed;
}

FILETIME NowAsFileTime() {
  // 11644473600 is the number of seconds from 1601 to 1970; the sum, in 100-ns units, is split
  // into low and high 32-bit halves.
  uint64_t ticks = (static_cast<uint64_t>(Now()) + 11644473600ULL) * 10000000ULL;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

uint64_t TimeStampCounter() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return 0;
#endif
}

bool HasMmx() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx & (1u << 23)) != 0;
#else
  return false;
#endif
}

bool MediaLibrariesPresent() {
  for (const char* library : {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"}) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return false;
    dlclose(handle);
  }
  return true;
}

OsVersion GetOsVersion() {
  OsVersion version;
  struct utsname names {};
  if (uname(&names) != 0) return version;
  // Fields that sscanf cannot read are left as OsVersion had them; "6.1-rc2" sets only major and
  // minor.
  std::sscanf(names.release, "%u.%u.%u", &version.major, &version.minor, &version.build);
  version.detail = names.version;
  return version;
}

std::string RawArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!raw.empty() && raw.back() == '\0') raw.pop_back();
  return raw;
}

bool ListModules(std::vector<Module>& modules) {
  std::ifstream maps("/proc/self/maps");
  if (!maps) return false;
  std::set<std::string> seen;
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long begin = 0;
    char perms[8] = {};
    int pathStart = 0;
    // %n records where the path column starts. A line that fails before it leaves 0, and a line
    // with nothing after it reaches the end; both are skipped.
    if (std::sscanf(line.c_str(), "%lx-%*x %7s %*s %*s %*s %n", &begin, perms, &pathStart) < 2)
      continue;
    if (pathStart <= 0 || static_cast<size_t>(pathStart) >= line.size()) continue;
    std::string path = line.substr(pathStart);
    // Only file-backed maps count, and a file mapped in several pieces is listed once, at its
    // first address in the file.
    if (path.empty() || path[0] != '/' || !seen.insert(path).second) continue;
    modules.push_back(Module{static_cast<uintptr_t>(begin), path});
  }
  return true;
}

void ImmediateExit(int code) { _exit(code); }

}  // namespace plat::sys

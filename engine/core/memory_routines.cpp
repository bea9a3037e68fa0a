#include "memory_routines.h"

namespace talvek::memory {
namespace {

// A program has a handful of reload routines; the table only has to outnumber them.
constexpr DWORD kMaxRoutines = 1024;

struct RoutineTable {
  vqeMemReloadProc routines[kMaxRoutines] = {};
  DWORD count = 0;
};

constinit RoutineTable g_routines;

}  // namespace

DWORD RegisterReloadRoutine(vqeMemReloadProc routine) {
  if (!routine) return ALL_BITS;
  for (DWORD number = 0; number < g_routines.count; ++number)
    if (g_routines.routines[number] == routine) return number;
  if (g_routines.count == kMaxRoutines) return ALL_BITS;
  g_routines.routines[g_routines.count] = routine;
  return g_routines.count++;
}

vqeMemReloadProc ReloadRoutine(DWORD number) {
  return number < g_routines.count ? g_routines.routines[number] : nullptr;
}

}  // namespace talvek::memory

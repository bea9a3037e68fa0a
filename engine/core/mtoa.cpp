#include <cstdio>

#include "talvek/strings.h"

namespace {

struct Unit {
  DWORD below;       // the unit serves byte counts below this
  double divisor;
  const char* formats[3];  // below 10, below 100, otherwise (in the unit)
};

// The choice of decimals is made on the byte count itself, so 10,239 bytes read "9.999 KB".
constexpr Unit kUnits[] = {
    {1024000u, 1024.0, {"%.03f KB", "%.02f KB", "%.01f KB"}},
    {1048576000u, 1048576.0, {"%.03f MB", "%.02f MB", "%.01f MB"}},
};

}  // namespace

char* vqeiMTOA(char* buffer, DWORD bytes) {
  for (const Unit& unit : kUnits) {
    if (bytes >= unit.below) continue;
    double tens = unit.divisor * 10.0;
    int which = bytes < tens ? 0 : bytes < tens * 10.0 ? 1 : 2;
    std::snprintf(buffer, 16, unit.formats[which], bytes / unit.divisor);
    return buffer;
  }
  std::snprintf(buffer, 16, "%.03f GB", bytes / 1073741824.0);
  return buffer;
}

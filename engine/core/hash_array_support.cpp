// The parts of vqeCHashArray that do not depend on the element type: the exported message texts,
// the table size rule and the efficiency report.
#include <string>

#include "talvek/core.h"
#include "talvek/hasharray.h"
#include "talvek/strings.h"

const char vqeMsgHashDuplicateLabel[] = "Cannot add duplicate labels to vqeCHashArray";
const char vqeMsgHashLabelNotFound[] = "Label not found";

namespace {

bool HasOddDivisor(DWORD number) {
  // The square is computed in 64 bits, so it cannot wrap for candidates near the top of the DWORD
  // range.
  for (DWORD divisor = 3; static_cast<uint64_t>(divisor) * divisor <= number; divisor += 2)
    if (number % divisor == 0) return true;
  return false;
}

double Share(DWORD count, DWORD total) { return total ? count * 100.0 / total : 0.0; }

}  // namespace

// The candidate is always odd, so having no odd divisor from 3 up to its square root makes it
// prime. Size 10 starts at 21, which 3 divides, and ends at 23; size 0 gives 1.
DWORD vqeiHashTableSize(DWORD size) {
  DWORD candidate = 2 * size + 1;
  while (HasOddDivisor(candidate)) candidate += 2;
  return candidate;
}

// Counters 1 to 7 are weighted by their index and counter 0 by 8, and counter 0 is printed last.
// Counters 0 to 2 of 2, 6 and 2 give a total of 10, a weighted sum of 16 + 6 + 4 = 26 and an
// average of 2.60.
void vqeiHashArrayReport(const char* name, const DWORD counters[8], DWORD maxCount, DWORD limit) {
  if (name == nullptr || !vqeIsDebuggerPresent()) return;
  DWORD total = 0;
  double weighted = 8.0 * counters[0];
  for (int k = 0; k < 8; ++k) total += counters[k];
  for (int k = 1; k < 8; ++k) weighted += static_cast<double>(k) * counters[k];

  char piece[64];
  std::string line = "vqeCHashArray '" + std::string(name) + "' efficiency:";
  for (int k = 1; k < 8; ++k)
    line += vqeStrFormat(sizeof piece, piece, " %05.2f", Share(counters[k], total));
  line += " .. ";
  line += vqeStrFormat(sizeof piece, piece, "%05.2f %%", Share(counters[0], total));
  vqeiReleaseWriteToLog("%s", line.c_str());
  // When every counter is zero, only the share line is written, which avoids dividing by zero.
  if (total == 0) return;
  vqeiReleaseWriteToLog("vqeCHashArray '%s' avg. shoot number: %05.2f, max usage: %05.2f%%", name,
                        weighted / total, limit ? maxCount * 100.0 / limit : 0.0);
}

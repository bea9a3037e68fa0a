#include "common/report.h"

#include <cstdio>
#include <set>

#include "talvek/core.h"
#include "talvek/plat/ui.h"

namespace contracts {

void LogProblem(const std::string& text) {
  vqeiReleaseWriteToLog("%s", text.c_str());
  std::fprintf(stderr, "%s\n", text.c_str());
}

void ReportProblem(const std::string& text) {
  static std::set<std::string> shown;
  LogProblem(text);
  if (!shown.insert(text).second) return;
  plat::ui::MessageBox(nullptr, text.c_str(), "Velmora Engine", MB_ICONEXCLAMATION);
}

}  // namespace contracts

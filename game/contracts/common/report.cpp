/*
 * Sends data problems to the engine's log, plus either stderr or a warning box that each distinct
 * text opens only once per run.
 */
#include "common/report.h"

#include <cstdio>
#include <set>

#include "talvek/core.h"

namespace contracts {

void LogProblem(const std::string& text) {
  vqeiReleaseWriteToLog("%s", text.c_str());
  std::fprintf(stderr, "%s\n", text.c_str());
}

void ReportProblem(const std::string& text) {
  static std::set<std::string> shown;
  vqeiReleaseWriteToLog("%s", text.c_str());
  if (!shown.insert(text).second) return;
  vqeMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION);
}

}  // namespace contracts

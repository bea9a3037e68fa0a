/*
 * Formats trace and step lines and routes them: traces go to the engine log, and only while a
 * debugger is attached; steps go to one process-wide listener.
 */
#include "trace.h"

#include <cstdarg>
#include <cstdio>

#include "talvek/core.h"

namespace {

StepListener& Listener() {
  // A function-local static, so the listener exists before the first call that sets it.
  static StepListener listener;
  return listener;
}

std::string Format(const char* format, va_list args) {
  // vsnprintf cuts lines longer than 2047 characters.
  char buffer[2048];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

}  // namespace

void InstallTrace(const char* format, ...) {
  if (!vqeIsDebuggerPresent()) return;
  va_list args;
  va_start(args, format);
  std::string line = Format(format, args);
  va_end(args);
  vqeiReleaseWriteToLog("%s", line.c_str());
}

void SetStepListener(StepListener listener) { Listener() = std::move(listener); }

void ReportStep(bool ok, const char* format, ...) {
  if (!Listener()) return;
  va_list args;
  va_start(args, format);
  std::string line = Format(format, args);
  va_end(args);
  Listener()(ok, line);
}

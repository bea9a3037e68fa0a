#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "talvek/core.h"
#include "talvek/plat/env.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/vm.h"

namespace {

struct LogState {
  bool enabled = true;
  FILE* file = nullptr;
  char path[4096] = {};
};

LogState g_log;

constexpr size_t kMaxLine = 1023;

struct FormatCall {
  char* buffer;
  size_t size;
  const char* format;
  va_list* args;
  int result;
};

void RunFormat(void* context) {
  FormatCall* call = static_cast<FormatCall*>(context);
  call->result = std::vsnprintf(call->buffer, call->size, call->format, *call->args);
}

// Formats the line; a format that faults or cannot be formatted gives the fallback text.
void FormatLine(char* buffer, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  FormatCall call{buffer, kMaxLine + 1, format, &copy, -1};
  bool ran = format != nullptr && plat::vm::RunGuarded(RunFormat, &call);
  va_end(copy);
  if (!ran || call.result < 0)
    std::snprintf(buffer, kMaxLine + 1, "Invalid format or arguments (%s)", format ? format : "");
}

// Creates the log file on the first line: emptied, then reopened for appending.
bool OpenLogFile() {
  std::string path = plat::env::RootPath(plat::env::Root::Temp) + "/" +
                     plat::sys::ProgramName() + ".log";
  std::snprintf(g_log.path, sizeof g_log.path, "%s", path.c_str());
  int fd = open(g_log.path, O_CREAT | O_TRUNC | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  fd = open(g_log.path, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  g_log.file = fdopen(fd, "a");
  if (g_log.file == nullptr) close(fd);
  return g_log.file != nullptr;
}

}  // namespace

void vqeiReleaseWriteToLog(const char* format, ...) {
  char line[kMaxLine + 2];
  va_list args;
  va_start(args, format);
  FormatLine(line, format, args);
  va_end(args);
  std::strcat(line, "\n");
  plat::sys::DebugOutput(line);
  if (!g_log.enabled) return;
  if (g_log.file == nullptr && !OpenLogFile()) {
    g_log.enabled = false;
    return;
  }
  std::fputs(line, g_log.file);
  std::fflush(g_log.file);
}

const char* vqeGetLogName() { return g_log.path; }

void vqeiTerminateCurrentProcess() {
  vqeiReleaseWriteToLog("terminating current process");
  std::fflush(nullptr);
  plat::sys::ImmediateExit(1);
}

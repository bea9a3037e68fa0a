#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "talvek/core.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/vm.h"

namespace {

struct LogState {
  bool enabled = true;
  plat::fs::File file;
  char path[4096] = {};
};

// Never destroyed: the memory manager's report is written at unload, after other statics are gone.
LogState& TheLog() {
  static LogState* state = new LogState;
  return *state;
}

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

// Creates the log file on the first line: emptied, then reopened for appending. The name is
// predictable, so a symbolic link in its place is refused.
bool OpenLogFile() {
  std::string path = plat::env::RootPath(plat::env::Root::Temp) + "/" +
                     plat::sys::ProgramName() + ".log";
  std::snprintf(TheLog().path, sizeof TheLog().path, "%s", path.c_str());
  plat::fs::OpenMode create;
  create.read = false;
  create.write = true;
  create.noFollow = true;
  create.disposition = plat::fs::Disposition::CreateAlways;
  create.permissions = 0600;
  if (!TheLog().file.Open(TheLog().path, create)) return false;
  TheLog().file.Close();
  plat::fs::OpenMode append = create;
  append.append = true;
  append.disposition = plat::fs::Disposition::OpenExisting;
  return TheLog().file.Open(TheLog().path, append);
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
  if (!TheLog().enabled) return;
  if (!TheLog().file.IsOpen() && !OpenLogFile()) {
    TheLog().enabled = false;
    return;
  }
  DWORD written = 0;
  TheLog().file.Write(line, static_cast<DWORD>(std::strlen(line)), written);
}

const char* vqeGetLogName() { return TheLog().path; }

void vqeiTerminateCurrentProcess() {
  vqeiReleaseWriteToLog("terminating current process");
  plat::sys::ImmediateExit(1);
}

/*
 * Keeps a single output file open at a time, held in a function-local static that open(), write()
 * and close() all share. open() replaces any earlier file and records its stream and path. write()
 * logs each short write and marks the file as failed. close() reports overall success only when
 * the final flush and every earlier write succeeded, then clears the state so the next open()
 * starts fresh.
 */
#include "murrel/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/data_files.h"
#include "common/report.h"
#include "talvek/plat/env.h"

namespace {

struct OutputFile {
  std::FILE* stream = nullptr;
  std::string path;
  bool failed = false;
};

OutputFile& Output() {
  static OutputFile output;
  return output;
}

}  // namespace

int File::open(const char* name, const char* mode) {
  // Closing first means a new open() always finishes (and reports on) the previous file, even when
  // this open then fails.
  close();
  std::string path = contracts::DataFileForWriting(name ? name : "");
  if (path.empty()) return 0;
  if (!plat::env::WriteAllowed(path)) return 0;
  // Only the first character of the mode matters: "a" and "ab" append, anything else (including
  // null) truncates.
  bool append = mode && mode[0] == 'a';
  std::FILE* stream = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!stream) {
    contracts::LogProblem("\"" + path + "\": cannot be opened for writing (" +
                          std::strerror(errno) + ")");
    return 0;
  }
  // The failed flag starts false, so errors from an earlier file do not carry over.
  Output() = {stream, path, false};
  return 1;
}

int File::write(const void* buffer, int length) {
  OutputFile& output = Output();
  if (!output.stream || !buffer || length <= 0) return 0;
  size_t written = std::fwrite(buffer, 1, static_cast<size_t>(length), output.stream);
  if (written != static_cast<size_t>(length)) {
    output.failed = true;
    contracts::LogProblem("\"" + output.path + "\": write failed (" + std::strerror(errno) + ")");
    return 0;
  }
  return length;
}

int File::close() {
  OutputFile& output = Output();
  if (!output.stream) return 0;
  // A successful fclose still counts as failure if any write() came up short, e.g. one short write
  // followed by a clean close returns 0.
  bool ok = std::fclose(output.stream) == 0 && !output.failed;
  if (!ok) contracts::LogProblem("\"" + output.path + "\": not completely written");
  // Resetting to the empty state makes later write() and close() calls return 0 until the next
  // successful open().
  output = {};
  return ok ? 1 : 0;
}

int File::specified(const char* name) { return contracts::DataFileExists(name ? name : "") ? 1 : 0; }

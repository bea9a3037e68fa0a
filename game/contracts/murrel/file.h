#pragma once
// Plain file output (one output file at a time) and the test for an optional data file.
#include <cstddef>

class File {
 public:
  // Opens the output file, relative to the data folder. `mode` is "w"/"wb" (create or empty it,
  // the default) or "a"/"ab" (append). Nonzero on success; an open file is closed first.
  static int open(const char* name, const char* mode = "wb");
  // Appends bytes; the number written (all of them, or 0 on failure or with no open file).
  static int write(const void* buffer, int length);
  // Closes the output file; nonzero when everything written reached it.
  static int close();
  // Nonzero when the named data file exists and can be read.
  static int specified(const char* name);
};
